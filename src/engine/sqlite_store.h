#pragma once
// The player's profile on disk. Changes wait in memory until Save commits them all in one
// transaction, so a crash or a kill leaves the last saved profile whole.
//
// Only a file that opens and fails its integrity check, or is no profile database at all, is
// moved aside (never deleted) for an empty profile. Any other trouble says nothing about the
// file (a full disk, a read-only file or folder, a second copy of the game holding the
// profile): the profile is loaded read-only, play goes on without saving, the file is kept
// as it is and the next start tries again. A link in place of the file or its journals is
// refused, never followed. Each of these is one log line.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "engine/memory_store.h"
#include "engine/store_lock.h"

namespace engine {

// $XDG_DATA_HOME/chipfall/profile.db, else ~/.local/share/chipfall/profile.db;
// empty when neither variable gives an absolute folder.
std::filesystem::path DefaultStorePath();

class SqliteStore : public KeyValueStore {
 public:
  // Opens or creates the database (and its folder), and takes the profile's lock beside it
  // ("profile.db.lock"). Never throws; problems are logged.
  explicit SqliteStore(const std::filesystem::path& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(std::string_view key, int defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // One transaction with every change since the last successful Save. On failure the
  // changes stay pending in memory and the next Save tries again.
  bool Save() override;
  std::vector<Entry> Entries() const override;

  // False when the store plays without saving (what it holds may still come from the file).
  bool IsPersistent() const { return db_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

 private:
  struct Database;
  struct OpenFailure;
  enum class Access;

  void OpenOrRecover();
  // Loads what the file holds without writing anything; says why in the one line.
  void LoadReadOnly(const std::string& why);
  void MarkDirty(std::string_view key);
  bool WritePending(std::string& failure);

  std::filesystem::path path_;
  std::optional<StoreLock> lock_;
  std::unique_ptr<Database> db_;
  MemoryStore cache_;
  std::set<std::string, std::less<>> dirty_;
  bool clearPending_ = false;
  bool saveFailing_ = false;
};

}  // namespace engine

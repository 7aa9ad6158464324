#pragma once
// The player's profile on disk. Changes wait in memory until Save commits them all in one
// transaction, so a crash or a kill leaves the last saved profile whole. A file that is not
// a healthy profile is moved aside (never deleted) and play goes on with an empty one; when
// nothing can be written at all, the game plays on without saving.
#include <filesystem>
#include <memory>
#include <set>

#include "engine/memory_store.h"

namespace engine {

// $XDG_DATA_HOME/chipfall/profile.db, else ~/.local/share/chipfall/profile.db;
// empty when neither variable gives an absolute folder.
std::filesystem::path DefaultStorePath();

class SqliteStore : public KeyValueStore {
 public:
  // Opens or creates the database (and its folder). Never throws; problems are logged.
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

  // False when the store fell back to memory only.
  bool IsPersistent() const { return db_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

 private:
  struct Database;
  struct OpenFailure;

  void OpenOrRecover();
  void MarkDirty(std::string_view key);
  bool WritePending(std::string& failure);

  std::filesystem::path path_;
  std::unique_ptr<Database> db_;
  MemoryStore cache_;
  std::set<std::string, std::less<>> dirty_;
  bool clearPending_ = false;
  bool saveFailing_ = false;
};

}  // namespace engine

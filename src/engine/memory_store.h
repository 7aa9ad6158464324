#pragma once
// A store that lives only as long as the process: tests, headless tools, and the cache
// in front of the database.
#include <map>

#include "engine/store.h"

namespace engine {

class MemoryStore : public KeyValueStore {
 public:
  int GetInt(std::string_view key, int defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override { return true; }
  std::vector<Entry> Entries() const override;

  // Replaces everything with the given entries (a later duplicate key wins).
  void Load(const std::vector<Entry>& entries);
  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine

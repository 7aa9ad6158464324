#pragma once
// The game's persistent settings and profile live behind this one interface, so gameplay
// never knows whether it talks to a file or to memory (tests and headless tools).
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class KeyValueStore {
 public:
  // A key holds an integer or a text; the type written last wins.
  using Value = std::variant<int, std::string>;
  using Entry = std::pair<std::string, Value>;

  virtual ~KeyValueStore() = default;

  // A key that is missing or holds the other type gives the default.
  virtual int GetInt(std::string_view key, int defaultValue) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every change so far durable; false when that did not happen.
  virtual bool Save() = 0;
  // All keys, sorted, for tools that print or copy a profile.
  virtual std::vector<Entry> Entries() const = 0;

  // The store gameplay uses. Until one is set this is a process-wide memory store,
  // so the game never meets a null store.
  static KeyValueStore& Current();
  static void SetCurrent(KeyValueStore* store);
};

}  // namespace engine

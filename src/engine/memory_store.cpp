/*
 * Keeps typed values in one ordered map: the getters read through Find and the setters write
 * through Set, so both see the same entries. A key holds one value of one type at a time.
 */
#include "engine/memory_store.h"

namespace engine {

// The pointer refers into the map and is dead once that key is deleted or the store is cleared or
// reloaded.
const KeyValueStore::Value* MemoryStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// A key that holds a string gives the default too, just as a missing key does; nothing is
// converted.
int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* value = Find(key);
  const int* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : defaultValue;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

void MemoryStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

void MemoryStore::SetInt(std::string_view key, int value) { Set(key, value); }

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void MemoryStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() { values_.clear(); }

std::vector<KeyValueStore::Entry> MemoryStore::Entries() const {
  return {values_.begin(), values_.end()};
}

void MemoryStore::Load(const std::vector<Entry>& entries) {
  values_.clear();
  for (const auto& [key, value] : entries) Set(key, value);
}

}  // namespace engine

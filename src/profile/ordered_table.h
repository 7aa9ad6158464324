#pragma once
// A table that remembers the order its keys were first added in. The profile keeps its
// inventory and scores this way so the stored texts come out in the order the player
// earned things, and read back in that same order.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedTable {
 public:
  using Entry = std::pair<K, V>;

  // Null when the key is absent.
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const K& key) const { return index_.contains(key); }
  // A new key goes to the end; an existing one keeps its place.
  V& Set(const K& key, V value) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) entries_.emplace_back(key, std::move(value));
    else entries_[it->second].second = std::move(value);
    return entries_[it->second].second;
  }
  // False (and nothing changed) when the key is already there.
  bool Add(const K& key, V value) {
    if (index_.contains(key)) return false;
    Set(key, std::move(value));
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  void Reserve(size_t n) {
    entries_.reserve(n);
    index_.reserve(n);
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }
  const std::vector<Entry>& entries() const { return entries_; }

  friend bool operator==(const OrderedTable& a, const OrderedTable& b) { return a.entries_ == b.entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
};

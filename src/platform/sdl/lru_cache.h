#pragma once
// A cache with a cost budget (and at most so many entries) that drops what was used least
// recently, so textures made for passing sizes and texts (an animated scale, a ticking
// counter) do not pile up.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <utility>

namespace platform {

template <class Key, class Value>
class LruCache {
 public:
  explicit LruCache(size_t budget, size_t maxEntries = SIZE_MAX) : budget_(budget), maxEntries_(maxEntries) {}

  // Marks the entry as just used.
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->value;
  }

  // Replaces an entry of the same key; then evicts old entries until the total fits the
  // budget, never the one just inserted, nor one that `busy` says is in use (what the frame
  // being drawn draws): the oldest go first, so none used more lately than a busy one goes.
  template <class Busy>
  Value& Insert(const Key& key, Value value, size_t cost, Busy busy) {
    Erase(key);
    entries_.push_front(Entry{key, std::move(value), cost});
    index_[key] = entries_.begin();
    total_ += cost;
    while ((total_ > budget_ || entries_.size() > maxEntries_) && entries_.size() > 1 && !busy(entries_.back().value))
      Erase(entries_.back().key);
    return entries_.front().value;
  }
  Value& Insert(const Key& key, Value value, size_t cost) {
    return Insert(key, std::move(value), cost, [](const Value&) { return false; });
  }

  // Evicts old entries until one of `cost` more fits the budget, so the memory for a new entry
  // is freed before it is taken rather than after; busy ones stay, as in Insert.
  template <class Busy>
  void MakeRoom(size_t cost, Busy busy) {
    while (!entries_.empty() && total_ + cost > budget_ && !busy(entries_.back().value)) Erase(entries_.back().key);
  }
  void MakeRoom(size_t cost) {
    MakeRoom(cost, [](const Value&) { return false; });
  }
  void SetBudget(size_t budget) { budget_ = budget; }

  void Erase(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    total_ -= it->second->cost;
    entries_.erase(it->second);
    index_.erase(it);
  }

  template <class Pred> void EraseIf(Pred drop) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (drop(it->value)) {
        total_ -= it->cost;
        index_.erase(it->key);
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Clear() {
    index_.clear();
    entries_.clear();
    total_ = 0;
  }

  size_t size() const { return entries_.size(); }
  size_t cost() const { return total_; }

 private:
  struct Entry {
    Key key;
    Value value;
    size_t cost;
  };
  size_t budget_;
  size_t maxEntries_;
  size_t total_ = 0;
  std::list<Entry> entries_;
  std::map<Key, typename std::list<Entry>::iterator> index_;
};

}  // namespace platform

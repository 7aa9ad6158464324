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
  // budget, never the one just inserted.
  Value& Insert(const Key& key, Value value, size_t cost) {
    Value& inserted = InsertOnly(key, std::move(value), cost);
    while ((total_ > budget_ || entries_.size() > maxEntries_) && entries_.size() > 1) Erase(entries_.back().key);
    return inserted;
  }
  // Without evicting anything: for a caller that has made room itself (MakeRoom with `keep`).
  Value& InsertOnly(const Key& key, Value value, size_t cost) {
    Erase(key);
    entries_.push_front(Entry{key, std::move(value), cost});
    index_[key] = entries_.begin();
    total_ += cost;
    return entries_.front().value;
  }

  // Evicts old entries until one of `cost` more fits the budget, so the memory for a new entry
  // is freed before it is taken rather than after.
  void MakeRoom(size_t cost) {
    while (!entries_.empty() && total_ + cost > budget_) Erase(entries_.back().key);
  }
  // The same, sparing the entries `keep` names: what the draw in progress has drawn already is
  // drawn again in the next one, and dropping it would load it again at once.
  template <class Keep> void MakeRoom(size_t cost, Keep keep) {
    for (auto it = entries_.end(); it != entries_.begin() && total_ + cost > budget_;) {
      --it;
      if (keep(it->value)) continue;
      const Key key = it->key;
      it = std::next(it);
      Erase(key);
    }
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

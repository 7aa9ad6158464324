#pragma once
// The cells of the current board by key ("x_y"), in the order they were added. Keys that
// name a position on the 18 x 18 grid are also indexed by position, so the per-frame
// lookups of match analysis and gravity never build a key.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ref.h"

class Cell;

class CellMap {
 public:
  using Entry = std::pair<std::string, engine::Ref<Cell>>;

  // False, changing nothing, when the key is taken.
  bool Add(std::string key, engine::Ref<Cell> cell);
  // Adds or replaces.
  void Set(std::string key, engine::Ref<Cell> cell);
  bool ContainsKey(std::string_view key) const;
  // The live cell under the key, or null (also for a cell whose object was removed).
  Cell* Get(std::string_view key) const;
  // The live cell stored under the key of (x, y), or null.
  Cell* At(int x, int y) const;
  // The handle At reads for a position on the 18 x 18 grid (null handle: no cell), or null
  // off the grid; Cell::GetCell reads it without a call.
  const engine::Ref<Cell>* OnGrid(int x, int y) const {
    return x >= 0 && y >= 0 && x < kSide && y < kSide ? &cells_[static_cast<size_t>(y * kSide + x)] : nullptr;
  }
  void Clear();

  size_t size() const { return entries_.size(); }
  // Moves on with every Add, Set and Clear, so a reader can tell that its picture is stale.
  uint64_t version() const { return version_; }
  // The index into the entries of the cell stored under the key of (x, y) on the 18 x 18
  // grid, or -1.
  int EntryAt(int x, int y) const {
    return x >= 0 && y >= 0 && x < kSide && y < kSide ? byPosition_[static_cast<size_t>(y * kSide + x)] : -1;
  }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  static std::string Key(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }

 private:
  static constexpr int kSide = 18;
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  int Find(std::string_view key) const;  // entry index or -1
  std::vector<Entry> entries_;
  uint64_t version_ = 0;
  int offGrid_ = 0;  // entries whose key is not the key of a position on the grid
  std::unordered_map<std::string, int, KeyHash, std::equal_to<>> byKey_;
  std::array<int, kSide * kSide> byPosition_ = Empty();  // entry index, -1 for none
  std::array<engine::Ref<Cell>, kSide * kSide> cells_{};  // the same entries' cells, read most
  static constexpr std::array<int, kSide * kSide> Empty() {
    std::array<int, kSide * kSide> a{};
    for (int& v : a) v = -1;
    return a;
  }
};

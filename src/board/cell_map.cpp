#include "board/cell_map.h"

#include <charconv>

#include "board/cell.h"

namespace {

// The grid position a key names, when it is "x_y" with both on the 18 x 18 grid.
bool ParsePosition(std::string_view key, int side, int& index) {
  size_t sep = key.find('_');
  if (sep == std::string_view::npos) return false;
  int x = 0, y = 0;
  const char* begin = key.data();
  const char* mid = begin + sep;
  const char* end = begin + key.size();
  auto rx = std::from_chars(begin, mid, x);
  auto ry = std::from_chars(mid + 1, end, y);
  if (rx.ec != std::errc{} || rx.ptr != mid || ry.ec != std::errc{} || ry.ptr != end) return false;
  if (x < 0 || y < 0 || x >= side || y >= side) return false;
  if (CellMap::Key(x, y) != key) return false;  // "03_1" is not the key of (3, 1)
  index = y * side + x;
  return true;
}

}  // namespace

int CellMap::Find(std::string_view key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? -1 : it->second;
}

bool CellMap::Add(std::string key, engine::Ref<Cell> cell) {
  if (Find(key) >= 0) return false;
  Set(std::move(key), cell);
  return true;
}

void CellMap::Set(std::string key, engine::Ref<Cell> cell) {
  ++version_;
  if (int i = Find(key); i >= 0) {
    entries_[static_cast<size_t>(i)].second = cell;
    if (int position = 0; ParsePosition(key, kSide, position)) cells_[static_cast<size_t>(position)] = cell;
    return;
  }
  int entry = static_cast<int>(entries_.size());
  if (int position = 0; ParsePosition(key, kSide, position)) {
    byPosition_[static_cast<size_t>(position)] = entry;
    cells_[static_cast<size_t>(position)] = cell;
  } else {
    ++offGrid_;
  }
  byKey_.emplace(key, entry);
  entries_.emplace_back(std::move(key), cell);
}

bool CellMap::ContainsKey(std::string_view key) const { return Find(key) >= 0; }

Cell* CellMap::Get(std::string_view key) const {
  int i = Find(key);
  return i < 0 ? nullptr : entries_[static_cast<size_t>(i)].second.get();
}

Cell* CellMap::At(int x, int y) const {
  if (x >= 0 && y >= 0 && x < kSide && y < kSide) return cells_[static_cast<size_t>(y * kSide + x)].get();
  // Only a key off the grid can name a position off it: the searches look past the edge of
  // the board all the time.
  return offGrid_ > 0 ? Get(Key(x, y)) : nullptr;
}

void CellMap::Clear() {
  ++version_;
  entries_.clear();
  byKey_.clear();
  byPosition_ = Empty();
  cells_ = {};
  offGrid_ = 0;
}

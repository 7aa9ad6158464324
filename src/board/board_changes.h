#pragma once
// What has changed on the board since the match board last looked: the cells whose chip
// changed, whose chip's colour or state (moving, being destroyed) changed, or that were
// opened or closed to falling chips, and whether the cells themselves changed (built,
// linked, bordered, switched on or off, removed). The match board re-reads only the marked
// cells, and the solution pass after one that found nothing looks only along the lines
// through them, so a still board costs nothing.
//
// Everything that hands a chip to a cell, takes it away, or writes a chip's id, move or
// destroying marks it: the holders and cells do it themselves (Cell::SetGravity too); code
// that writes those fields of a chip calls Chip::StateChanged afterwards.
// CheckBoardInvariants finds a change that went unmarked.
#include <bitset>
#include <vector>
#include "engine/world.h"

class Cell;

class BoardChanges {
 public:
  // Positions on this grid are marked one by one; a mark anywhere else marks everything.
  static constexpr int side = 18;

  // The content of cell (x, y) changed.
  static void Mark(int x, int y);
  static void Mark(const Cell* cell);  // null: nothing
  // The cells changed: whatever was read of them is stale.
  static void MarkAll() { all_() = true; }

  // The reader's side (the match board).
  static bool all() { return all_(); }
  // The positions marked since the last Clear, in the order they were first marked, as
  // y * side + x.
  static const std::vector<int>& cells() { return list_(); }
  static bool any() { return all_() || !list_().empty(); }
  static bool Marked(int x, int y) {
    return all_() || (x >= 0 && y >= 0 && x < side && y < side && marked_()[static_cast<size_t>(y * side + x)]);
  }
  static void Clear();

 private:
  static inline engine::PerWorld<bool> all_{true};
  static inline engine::PerWorld<std::bitset<side * side>> marked_;
  static inline engine::PerWorld<std::vector<int>> list_;
};

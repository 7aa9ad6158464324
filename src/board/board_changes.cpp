/*
 * Records each changed position once: a bit stops repeats, and a list keeps the order and lets
 * Clear reset only the bits that were set.
 */
#include "board/board_changes.h"

#include "board/cell.h"

void BoardChanges::Mark(int x, int y) {
  if (x < 0 || y < 0 || x >= side || y >= side) {
    MarkAll();
    return;
  }
  // Row by row: x 3, y 2 gives 2 * 18 + 3 = 39.
  const size_t at = static_cast<size_t>(y * side + x);
  if (marked_()[at]) return;
  marked_()[at] = true;
  list_().push_back(static_cast<int>(at));
}

void BoardChanges::Mark(const Cell* cell) {
  if (cell) Mark(cell->x, cell->y);
}

void BoardChanges::Clear() {
  for (int at : list_()) marked_()[static_cast<size_t>(at)] = false;
  list_().clear();
  all_() = false;
}

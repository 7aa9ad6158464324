#pragma once
// The hits every blast deals to one cell, so bombs, bolts and mixes strike alike: the
// blockers in and around the cell, then the chip standing there, scored by a factor.
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

class Cell;

namespace CellStrike {

// Inside the board's rectangle, whether or not a cell exists there.
bool Inside(int x, int y);
// Blockers in and beside (x, y), then the chip there is scored and destroyed.
void Crush(int x, int y, float score);
// Jelly and wood under the cell and the blockers in and beside it.
void Under(int x, int y);
// The cell's world position; the origin for a position with no cell.
engine::Vec2 Position(int x, int y);
// Adds the cell at (x, y) when one exists; true when it did.
bool Collect(std::vector<engine::Ref<Cell>>& cells, int x, int y);

}  // namespace CellStrike

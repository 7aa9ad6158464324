/*
 * Stateless helpers that apply a blast's hits to one coordinate at a time, looking the cell up
 * afresh on each call, so that a coordinate with no cell yields no chip hit.
 */
#include "pieces/cell_strike.h"

#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/cell.h"

namespace CellStrike {

bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < FieldAssistant::width() && y < FieldAssistant::height(); }

void Crush(int x, int y, float score) {
  FieldAssistant::BlockCrush(x, y, true, false);
  // Looked up after the blocker hit, so the chip scored is whichever one that hit left here.
  Cell* cell = Cell::GetCell(x, y);
  if (Chip* c = cell ? cell->GetChip() : nullptr) {
    c->SetScore(score);
    c->DestroyChip();
  }
}

void Under(int x, int y) {
  FieldAssistant::JellyCrush(x, y);
  FieldAssistant::WoodCrush(x, y);
  FieldAssistant::BlockCrush(x, y, true, false);
}

engine::Vec2 Position(int x, int y) {
  Cell* cell = Cell::GetCell(x, y);
  return cell ? cell->transform().position() : engine::Vec2{};
}

bool Collect(std::vector<engine::Ref<Cell>>& cells, int x, int y) {
  Cell* cell = Cell::GetCell(x, y);
  if (cell) cells.emplace_back(cell);
  return cell != nullptr;
}

}  // namespace CellStrike

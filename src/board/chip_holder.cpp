/*
 * Keeps the link between a holder and its chip the same from both ends, and marks the cells
 * concerned for BoardChanges. SetChip first lets go of the chip owned so far, then detaches the
 * new one from its previous holder, and only then writes parentCell and the colour mirror.
 */
#include "board/chip_holder.h"

#include "board/board_changes.h"
#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/cell.h"

void ChipHolder::Awake() { cell = Get<Cell>(); }

Chip* ChipHolder::GetChip() const { return chip.get(); }

Cell* ChipHolder::operator[](Side side) const {
  Cell* s = cell.get();
  return s ? (*s)[side] : nullptr;
}

void ChipHolder::SetChip(Chip* c) {
  Cell* own = cell.get();
  BoardChanges::Mark(own);
  if (Chip* owned = chip.get(); owned && owned != c) owned->parentCell = nullptr;
  chip = c;
  // Null empties the cell: the mirror gets -1 and no parent is changed.
  if (!c) {
    if (own) FieldAssistant::MirrorChip(own->x, own->y, -1);
    return;
  }
  c->transform().SetParent(&object());
  // A holder that let go of c already (Cell::RemoveChip) may own another chip by now.
  if (ChipHolder* previous = c->parentCell.get(); previous && previous != this && previous->chip.get() == c) {
    previous->chip = nullptr;
    if (Cell* from = previous->cell.get()) {
      BoardChanges::Mark(from);
      FieldAssistant::MirrorChip(from->x, from->y, -1);
    }
  }
  c->parentCell = this;
  if (own) FieldAssistant::MirrorChip(own->x, own->y, c->id);
}

void ChipHolder::CrushChip() {
  // The chip is told while this holder still refers to it; the reference is dropped afterwards.
  if (Chip* c = chip.get()) c->DestroyChip();
  chip = nullptr;
  BoardChanges::Mark(cell.get());
}

void ChipHolder::OnDestroy() { BoardChanges::MarkAll(); }

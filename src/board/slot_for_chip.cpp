/*
 * Moves a chip between holders by releasing this holder's old chip, detaching the new one from its
 * previous holder, then recording the new ownership. The colour grid follows the same order: a
 * move from (2, 5) to (2, 4) writes -1 at the first, then the chip's id at the second.
 */
#include "board/slot_for_chip.h"

#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/slot.h"

void SlotForChip::Awake() { slot = Get<Slot>(); }

Chip* SlotForChip::GetChip() const { return chip.get(); }

Slot* SlotForChip::operator[](Side side) const {
  Slot* s = slot.get();
  return s ? (*s)[side] : nullptr;
}

void SlotForChip::SetChip(Chip* c) {
  Slot* cell = slot.get();
  if (Chip* owned = chip.get(); owned && owned != c) owned->parentSlot = nullptr;
  chip = c;
  if (!c) {
    if (cell) FieldAssistant::MirrorChip(cell->x, cell->y, -1);
    return;
  }
  c->transform().SetParent(&object());
  // A holder that let go of c already (Slot::RemoveChip) may own another chip by now.
  if (SlotForChip* previous = c->parentSlot.get(); previous && previous != this && previous->chip.get() == c) {
    previous->chip = nullptr;
    if (Slot* from = previous->slot.get()) FieldAssistant::MirrorChip(from->x, from->y, -1);
  }
  c->parentSlot = this;
  if (cell) FieldAssistant::MirrorChip(cell->x, cell->y, c->id);
}

void SlotForChip::CrushChip() {
  // The chip is told first, while this holder still refers to it.
  if (Chip* c = chip.get()) c->DestroyChip();
  chip = nullptr;
}

/*
 * Looks up the Slot and SlotForChip once, on waking.
 */
#include "board/slot_gravity.h"

#include "board/slot.h"
#include "board/slot_for_chip.h"

void SlotGravity::Awake() {
  slot = Get<Slot>();
  slotForChip = Get<SlotForChip>();
}

#pragma once
// The gravity driver of a cell: which way chips leave it, which side feeds it, and whether
// a generator's stream can reach it.
#include "board/side.h"
#include "engine/component.h"
#include "engine/ref.h"

class Chip;
class Slot;
class SlotForChip;

class SlotGravity : public engine::Component {
 public:
  engine::Ref<Slot> slot;
  engine::Ref<SlotForChip> slotForChip;
  engine::Ref<Chip> chip;  // the chip handled in the current step
  Side gravityDirection = Side::Bottom;
  Side fallingDirection = Side::Null;  // towards the cell that feeds this one
  bool shadow = false;                 // no generator's stream reaches the cell

  void Awake() override;
};

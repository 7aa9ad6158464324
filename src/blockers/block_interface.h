#pragma once
// A blocker standing in a cell (block, branch, chest, weed). Damage reaches it only
// through FieldAssistant::BlockCrush.
#include "engine/component.h"
#include "engine/ref.h"

class Slot;

class BlockInterface : public engine::Component {
 public:
  engine::Ref<Slot> slot;

  // One hit; force counts it even when the blocker was already hit in this board event.
  virtual void BlockCrush(bool force) = 0;
  // Whether destroying a chip in a neighbouring cell hits it.
  virtual bool CanBeCrushedByNearSlot() = 0;
};

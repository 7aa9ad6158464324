#pragma once
// A blocker standing in a cell (block, branch, chest, weed). Damage reaches it only
// through FieldAssistant::BlockCrush.
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

class Cell;

class BlockInterface : public engine::Component {
 public:
  engine::Ref<Cell> cell;

  // One hit; force counts it even when the blocker was already hit in this board event.
  virtual void BlockCrush(bool force) = 0;
  // Whether destroying a chip in a neighbouring cell hits it.
  virtual bool CanBeCrushedByNearCell() = 0;
  // A crate (Block), what a crate goal asks to break.
  virtual bool IsCrate() const { return false; }

 protected:
  // The session's board event, 0 without a session.
  static int CurrentEvent();
  // The guard of every blocker: within one board event only the first hit counts, unless
  // forced. A hit that counts takes the event into eventCountBorn.
  static bool CountHit(int& eventCountBorn, bool force);
  // The catalogue's effect of that name at a world position; null when there is none.
  static engine::Object* Effect(std::string_view name, engine::Vec2 position);
  // This blocker is gone for good: its cell is open to chips again, scores 300 points and
  // names no blocker, and the shadow map is redone for the new shape of the board.
  void FreeCell();
};

#pragma once
// The one-layer jelly under a chip, the target of the Jelly goal. One counted crush per board
// event destroys it; while the player's swaps destroy none, it spreads to neighbouring
// cells that hold a chip. Every jelly on the board is listed in Jelly::all().
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/world.h"

class Cell;

class Jelly : public engine::Component {
 public:
  static inline engine::PerWorld<std::vector<engine::Ref<Jelly>>> all;  // added on the first frame, gone with the object
  engine::Ref<Cell> cell;  // the cell among the parents, taken on the first frame
  bool destroying = false;
  engine::Ref<engine::Animation> anim;
  std::string crushEffect;  // effect template made where the jelly breaks
  static inline engine::PerWorld<int> seed{0};            // growth owed: jellies still to place
  static inline engine::PerWorld<int> lastJellyCrush{0};  // swapEvent at the last destruction or growth step
  int eventCountBorn = 0;                // eventCount of the last counted crush

  // One crush; reached through the message "JellyCrush".
  void JellyCrush();
  // Places owed jelly next to existing jelly, one cell per owed growth while cells remain.
  static void Grow();
  // The growth routine's step after a swap: owes every swap made since the last destruction
  // or growth step, then grows.
  static void GrowthStep();
  // The growth routine's start: nothing owed, swaps counted from swapEvent on.
  static void ResetGrowth(int swapEvent);
  // The Jelly goal's share of a cell in a chip's potential: 100 with jelly, else 0.
  static int GoalValue(const Cell* cell);
  static std::string ObjectName(int x, int y) { return "Jelly_" + std::to_string(x) + "x" + std::to_string(y); }

  void Start() override;
  void OnDestroy() override;
  const engine::MessageTable* Messages() const override;

 private:
  engine::Routine DestroyingRoutine();
};

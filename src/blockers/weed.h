#pragma once
// Weed: a blocker that fills a cell in place of a chip, the target of the Weed goal. Any
// counted hit, from its own cell or a neighbouring one, clears it; while the player's swaps
// clear none, it overgrows neighbouring cells and swallows their chips. Every weed on the
// board is listed in Weed::all().
#include <string>
#include <vector>

#include "board/block_interface.h"
#include "engine/animation.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/world.h"

class Weed : public BlockInterface {
 public:
  static inline engine::PerWorld<std::vector<engine::Ref<Weed>>> all;  // added by Initialize, gone with the object
  int eventCountBorn = 0;  // eventCount of its creation or last counted hit
  bool destroying = false;
  engine::Ref<engine::Animation> anim;
  std::string crushEffect;  // authored; weed breaks without an effect
  static inline engine::PerWorld<int> seed{0};           // growth owed: weeds still to place
  static inline engine::PerWorld<int> lastWeedCrush{0};  // swapEvent at the last hit or growth step

  // Once `cell` is set: the cell stops chips falling into or through it.
  void Initialize();
  void BlockCrush(bool force) override;
  bool CanBeCrushedByNearCell() override { return true; }
  // Places owed weed next to existing weed, one cell per owed growth while cells remain.
  static void Grow();
  // The growth routine's step after a swap: owes every swap made since the last hit or
  // growth step, then grows.
  static void GrowthStep();
  // The growth routine's start: nothing owed, swaps counted from swapEvent on.
  static void ResetGrowth(int swapEvent);
  static std::string ObjectName(int x, int y) { return "Weed_" + std::to_string(x) + "x" + std::to_string(y); }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine DestroyingRoutine();
};

#pragma once
// The spoon: the tapped cell's chip is scooped away and the cell's jelly, wood and blockers
// take a hit. Any cell but a sugar chip's will do, an empty one too.
#include "boosters/booster_mode.h"

class BoosterCut : public TapBooster {
 public:
  engine::Ref<engine::Object> spoon;  // shown on the target while it scoops

  static constexpr float kScoopTime = 0.91f;

 protected:
  engine::Routine Act() override;
};

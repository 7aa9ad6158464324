#pragma once
// The finger: the tapped chip is destroyed and two crossing line blasts go off from its
// cell. A sugar chip is not a target; a chip that stays in its cell (a hard stone, one
// held by a blocker) is given up after a second, with nothing spent.
#include "boosters/booster_mode.h"

class BoosterCrossBomb : public TapBooster {
 public:
  engine::Ref<engine::Object> finger;

  static constexpr float kPointTime = 1.0f;
  static constexpr float kGiveUpTime = 1.0f;

 protected:
  engine::Routine Act() override;
};

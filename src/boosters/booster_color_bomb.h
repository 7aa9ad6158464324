#pragma once
// The shaker: a colour bomb mixes with the tapped piece, as a swap of the two would. A piece
// it cannot mix with (sugar, a stone, a heart, a ladybird, a chip under a blocker) is not a
// target: the shaker waits for another tap and nothing is spent.
#include "boosters/booster_mode.h"

class BoosterColorBomb : public TapBooster {
 public:
  engine::Ref<engine::Object> finger;

  static constexpr float kPointTime = 1.0f;

 protected:
  engine::Routine Act() override;
};

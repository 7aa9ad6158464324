#pragma once
// The shaker: a colour bomb mixes with the tapped piece, as a swap of the two would.
#include "boosters/booster_mode.h"

class BoosterColorBomb : public TapBooster {
 public:
  engine::Ref<engine::Object> finger;

  static constexpr float kPointTime = 1.0f;

 protected:
  engine::Routine Act() override;
};

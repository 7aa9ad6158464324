#pragma once
// The finger: the tapped chip is destroyed and two crossing line blasts go off from its
// cell. Whether it can act is decided up front: a plain chip or a last-level stone free in
// its cell is struck and paid for; anything else (sugar, a special piece, a hard stone, a
// chip held by a blocker) is not a target, and the finger waits with nothing spent.
#include "boosters/booster_mode.h"

class BoosterCrossBomb : public TapBooster {
 public:
  engine::Ref<engine::Object> finger;

  static constexpr float kPointTime = 1.0f;

 protected:
  engine::Routine Act() override;
};

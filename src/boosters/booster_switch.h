#pragma once
// The hand: the next drag swaps the chip with its neighbour even without a match, and the
// swap costs no move. The swap input stays on; only its action is replaced while it waits.
// A drag the board would refuse is ignored; the hand is spent only on a swap that plays.
#include "board/side.h"
#include "boosters/booster_mode.h"

class Chip;

class BoosterSwitch : public BoosterMode {
 public:
  engine::Ref<engine::Object> hand;
  engine::Ref<Chip> first;
  engine::Ref<Chip> second;
  Side side = Side::Null;

  static constexpr float kShowTime = 0.5f;
  // Turn of the hand about z for a swap towards that side.
  static float HandTurn(Side s);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Switch();
  void Record(Chip* chip, Side towards);
};

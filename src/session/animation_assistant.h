#pragma once
// Animates the player's swaps (kept only if they make a match), the instant swaps of a
// shuffle, the push of explosions and the teleport move.
#include "board/side.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/world.h"

class Chip;
class Cell;

class AnimationAssistant : public engine::Component {
 public:
  static inline engine::PerWorld<AnimationAssistant*> main{nullptr};

  float swapDuration = 0.2f;  // seconds of one swap movement, each way
  bool swapping = false;
  bool swapsAllowed = false;  // the player may swap; the session turns it on when a level starts

  // The player's swap of a with b (b may be none): animated there, kept when it makes a match
  // (always when forced) and animated back otherwise; two special pieces become their mix.
  // Only while the session plays.
  void SwapTwoItem(Chip* a, Chip* b, bool force);
  // Whether SwapTwoItem would play a swap of a and b now (the board refuses stones, chips
  // held by a blocker, chips on their way or going, and any swap while the board moves).
  bool Accepts(const Chip* a, const Chip* b) const;
  // The player's swap gesture: the chip with its neighbour on that side, as SwapTwoItem.
  static void PlayerSwap(Chip* chip, Side side);
  // The shuffle's exchange: both chips change cells at once and glide there on their own.
  void SwapTwoItemNow(Chip* a, Chip* b);

  // Hands the chip to the target cell in this frame, if the chip still has a cell and is not
  // being destroyed and the target is free and open to gravity; the chip then travels there.
  void TeleportChip(Chip* chip, Cell* target);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine SwapTwoItemRoutine(engine::Ref<Chip> a, engine::Ref<Chip> b, bool force);
  engine::Routine TeleportChipRoutine(engine::Ref<Chip> chip, engine::Ref<Cell> target);
};

#pragma once
// Animates the player's swaps (kept only if they make a match), the instant swaps of a
// shuffle, the push of explosions and the teleport move.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

class Chip;
class Slot;

class AnimationAssistant : public engine::Component {
 public:
  static inline AnimationAssistant* main = nullptr;

  float swapDuration = 0.2f;  // seconds of one swap movement, each way
  bool swaping = false;
  bool iteraction = false;  // the player may swap; the session turns it on when a level starts

  // Hands the chip to the target cell in this frame, if the chip still has a cell and is not
  // being destroyed and the target is free and open to gravity; the chip then travels there.
  void TeleportChip(Chip* chip, Slot* target);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine TeleportChipRoutine(engine::Ref<Chip> chip, engine::Ref<Slot> target);
};

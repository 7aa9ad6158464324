#pragma once
// Animates the player's swaps (kept only if they make a match), the instant swaps of a
// shuffle, the push of explosions and the teleport move.
#include "engine/component.h"

class AnimationAssistant : public engine::Component {
 public:
  static inline AnimationAssistant* main = nullptr;

  float swapDuration = 0.2f;  // seconds of one swap movement, each way
  bool swaping = false;
  bool iteraction = false;  // the player may swap; the session turns it on when a level starts

  void Awake() override;
  void OnDestroy() override;
};

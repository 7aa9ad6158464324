/*
 * Publishes the component as main while it lives and sets up the bomb mixes when it starts.
 */
#include "session/animation_assistant.h"

#include "pieces/bomb_mix_effect.h"

void AnimationAssistant::Awake() { main = this; }

void AnimationAssistant::Start() { BombMixEffect::Initialize(); }

void AnimationAssistant::OnDestroy() {
  if (main == this) main = nullptr;
}

#include "session/animation_assistant.h"

void AnimationAssistant::Awake() { main = this; }

void AnimationAssistant::OnDestroy() {
  if (main == this) main = nullptr;
}

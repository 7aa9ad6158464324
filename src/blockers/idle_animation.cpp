/*
 * Gives each idle player under an object its own random speed and starting offset, so neighbouring
 * copies drift apart.
 */
#include "blockers/idle_animation.h"

#include "engine/object.h"
#include "engine/random.h"
#include "services/animation_components.h"

void ScatterIdleAnimation(engine::Object& object) {
  for (AnimationSpeed* idle : object.GetAllInChildren<AnimationSpeed>(true)) {
    idle->speed = engine::Random::Range(0.4f, 0.8f);
    idle->offset = engine::Random::Range(0.f, 1.f);
  }
}

#include "services/animation_components.h"

#include "engine/object.h"
#include "engine/time.h"

using engine::Animation;
using engine::AnimationState;

void AnimationSpeed::Start() {
  anim = Get<Animation>();
  if (Animation* player = anim.get()) state = player->clip.name;
}

// Applied after every Start of the frame, not in Start: the player's own Start restarts
// its clip, and the owners that pick speed and offset set them in theirs.
void AnimationSpeed::LateUpdate() {
  if (applied_) return;
  applied_ = true;
  Animation* player = anim.get();
  if (!player || state.empty()) return;
  AnimationState* clip = player->State(state);
  if (!clip) return;
  player->speed = speed;
  clip->time = offset * clip->length();
  // Re-enabling a player restarts its clip, so in real time the player stays disabled and
  // this component steps and samples it.
  if (realTimeScale) player->SetEnabled(false);
}

void AnimationSpeed::Update() {
  if (!applied_ || !realTimeScale) return;
  Animation* player = anim.get();
  if (!player) return;
  AnimationState* clip = player->State(state);
  if (!clip) return;
  clip->time += engine::Time::unscaledDeltaTime();
  player->Sample();
}

void ChipAnimationEvent::PlayAnimation(const std::string& name) {
  // The player has no blending, so the 0.2 s cross-fade becomes a cut.
  if (Animation* player = Get<Animation>()) player->Play(name);
}

const engine::MessageTable* ChipAnimationEvent::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<ChipAnimationEvent>(engine::On("PlayAnimation", &ChipAnimationEvent::PlayAnimation));
  return &table;
}

#pragma once
// Authored tweaks of an object's animation player: a per-object speed and start offset
// (so a field of jelly does not pulse in step), optionally running in real time through
// pauses, and an event that switches the player to another clip.
#include <string>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/messages.h"
#include "engine/ref.h"

class AnimationSpeed : public engine::Component {
 public:
  float speed = 1;
  float offset = 0;  // share of the clip's length to start at
  bool realTimeScale = false;
  engine::Ref<engine::Animation> anim;
  std::string state;  // the player's default clip

  void Start() override;
  void LateUpdate() override;
  void Update() override;

 private:
  bool applied_ = false;
};

// An animation event "PlayAnimation" with a clip name switches the player to that clip.
class ChipAnimationEvent : public engine::Component {
 public:
  void PlayAnimation(const std::string& name);
  const engine::MessageTable* Messages() const override;
};

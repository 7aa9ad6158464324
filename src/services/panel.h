#pragma once
// One animated panel of the interface. Its show and hide clips follow unscaled time and are
// sampled by the panel itself, so they run the same while the game is paused. Every panel
// whose clip runs counts once in uiAnimation, which holds page switches and level loading
// back until the interface is still.
#include <cstdint>
#include <string>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/world.h"

class Panel : public engine::Component {
 public:
  // Panels animating now. Other code may hold it up too (while a booster animates, say),
  // as long as it gives back what it took.
  static inline engine::PerWorld<int32_t> uiAnimation{0};

  engine::ClipRef hide;  // none: hides at once
  engine::ClipRef show;  // none: shows at once
  std::string currentClip;
  engine::Ref<engine::Animation> anim;

  bool isPlaying() const { return isPlaying_; }
  void SetIsPlaying(bool playing);

  // Nothing happens when the panel object's own active flag already equals visible, so a
  // show during a running hide is ignored and the hide completes. immediate makes the clip
  // jump to its end on the next frame step.
  void SetVisible(bool visible, bool immediate);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void FrameStep();
  float ClipLength();
  // Ends the running clip at its last pose: a hide switches the panel off.
  void Finish();

  float clipTime_ = 0;
  bool hiding_ = false;  // the running clip is the hide clip
  bool isPlaying_ = false;
};

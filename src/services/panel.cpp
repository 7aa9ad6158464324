#include "services/panel.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/time.h"

using namespace engine;

void Panel::SetIsPlaying(bool playing) {
  if (playing == isPlaying_) return;
  isPlaying_ = playing;
  uiAnimation() += playing ? 1 : -1;
}

void Panel::Awake() {
  anim = Get<Animation>();
  if (!anim && (show || hide)) {
    Animation& added = object().Add<Animation>();
    added.playAutomatically = false;
    anim = added;
  }
  // The player only knows clips it was told about; the panel's two are always among them.
  if (anim) {
    if (show) anim->AddClip(show.name);
    if (hide) anim->AddClip(hide.name);
  }
}

void Panel::SetVisible(bool visible, bool immediate) {
  if (object().activeSelf() == visible) return;
  currentClip.clear();
  clipTime_ = 0;
  if (visible) {
    hiding_ = false;
    object().SetActive(true);
    if (!show) return;
    currentClip = show.name;
    if (!isActiveAndEnabled()) return Finish();
    FrameStep();  // the first pose at once, so the panel never flashes in its final state
    if (currentClip.empty()) return;
  } else {
    if (!hide) {
      SetIsPlaying(false);  // a show still running ends with the panel
      object().SetActive(false);
      return;
    }
    currentClip = hide.name;
    hiding_ = true;
    if (!isActiveAndEnabled()) return Finish();
  }
  clipTime_ = immediate ? ClipLength() : 0;
  // A hide counts from its start, not from its first step: in between, a page request
  // would get through and its show of this still-visible panel would be ignored.
  SetIsPlaying(true);
}

float Panel::ClipLength() {
  AnimationState* state = anim && !currentClip.empty() ? anim->State(currentClip) : nullptr;
  return state ? state->length() : 0;
}

void Panel::Update() { FrameStep(); }

void Panel::FrameStep() {
  if (currentClip.empty()) return;
  clipTime_ += std::min(Time::unscaledDeltaTime(), Time::maximumDeltaTime);
  const float length = ClipLength();
  if (clipTime_ < length) {
    anim->SampleAt(currentClip, clipTime_);
    SetIsPlaying(true);
    return;
  }
  Finish();
}

void Panel::Finish() {
  if (!currentClip.empty() && anim) anim->SampleAt(currentClip, ClipLength());
  const bool wasHiding = hiding_;
  currentClip.clear();
  hiding_ = false;
  SetIsPlaying(false);
  if (wasHiding && !destroying()) object().SetActive(false);
}

// Switched off or removed by something else mid-clip, the panel would get no more frame
// steps and keep counting forever, holding every later page switch back. Its clip ends here
// instead, as if it had run out.
void Panel::OnDisable() {
  if (!currentClip.empty() || isPlaying_) Finish();
}

/*
 * Sets the star's look from the session's star count on enable, then plays its clip when the bar
 * reports that star. Awake must come first, as it finds the components and the clip's name.
 */
#include "ui/score_bar_star.h"

#include "board/play_state.h"
#include "engine/object.h"
#include "ui/score_bar.h"

void ScoreBarStar::Awake() {
  anim = Get<engine::Animation>();
  image = Get<engine::Image>();
  if (engine::Animation* a = anim.get()) state = a->clip.name;
  ScoreBar::onStarGet().Add(*this, [this](StarType star) { OnStarGet(star); });
}

void ScoreBarStar::OnEnable() {
  transform().localScale = {0, 0};
  filled = PlayState::Current() && PlayState::Current()->stars > static_cast<int>(starType);
  Refresh();
}

void ScoreBarStar::Refresh() {
  if (engine::Image* i = image.get()) i->SetEnabled(filled);
  transform().localPosition = {};
  transform().localRotation = 0;
  transform().localScale = {1, 1};
}

void ScoreBarStar::OnStarGet(StarType star) {
  // The subscription from Awake also reaches a hidden star, which skips the message and reads the
  // count when next enabled.
  if (star != starType || !object().activeInHierarchy()) return;
  if (engine::Image* i = image.get()) i->SetEnabled(true);
  if (engine::Animation* a = anim.get()) {
    a->SetEnabled(true);
    if (!state.empty()) a->Play(state);
  }
}

/*
 * Plays the win as a timeline that starts when the page is enabled. OnEnable works out the earned
 * stars, the final score and the moment each star pops; Update then advances age_ and derives the
 * shown score, star sizes, sounds and confetti from it. Finish sets the stars to full size and
 * hands the text back to the LiveLabel that OnEnable switched off.
 */
#include "effects/result_celebration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/renderer.h"
#include "engine/time.h"
#include "engine/tween_sprites.h"
#include "services/audio_assistant.h"
#include "ui/live_label.h"
#include "ui/star_type.h"

int ResultCelebration::Earned() {
  const LevelProfile* level = LevelProfile::main();
  const PlayState* session = PlayState::Current();
  if (!level || !session) return 0;
  int n = 0;
  for (StarType s : {StarType::First, StarType::Second, StarType::Third})
    if (StarThreshold(*level, s) <= session->score) ++n;
  return n;
}

float ResultCelebration::PopScale(float t, float pop) {
  if (t <= 0) return 0;
  return engine::Eased(engine::Ease::OutBack, t / pop);
}

// With countTime 1.3, a share of 0.75 is reached at 1.3 * (1 - 0.5) = 0.65 seconds. Shares above 1
// count as 1.
float ResultCelebration::CountReaches(float share) const {
  // The inverse of the count's ease-out, 1 - (1 - t)^2.
  return countTime * (1 - std::sqrt(std::max(0.0f, 1 - std::clamp(share, 0.0f, 1.0f))));
}

void ResultCelebration::OnEnable() {
  playing_ = engine::RenderingEnabled();
  if (!playing_) return;
  age_ = 0;
  popped_ = 0;
  thrown_ = false;
  // Capped by the list's size, because earned_ is used to index stars.
  earned_ = std::min(Earned(), static_cast<int>(stars.size()));
  finalScore_ = PlayState::Current() ? PlayState::Current()->score : 0;
  popAt_.clear();
  const LevelProfile* level = LevelProfile::main();
  for (int i = 0; i < earned_; ++i) {
    const float share = level && finalScore_ > 0
                            ? static_cast<float>(StarThreshold(*level, static_cast<StarType>(i))) / static_cast<float>(finalScore_)
                            : 0;
    const float earliest = i == 0 ? firstStar : popAt_.back() + starGap;
    // The later time wins. With the defaults, a final score of 1000 and thresholds 100, 750 and
    // 1000, the stars pop at 0.45, 0.9 and 1.35.
    popAt_.push_back(std::max(earliest, CountReaches(share)));
  }
  // The count writes the score itself until it is done.
  if (engine::Text* t = score.get())
    if (auto* live = t->Get<LiveLabel>()) live->SetEnabled(false);
  for (int i = 0; i < earned_; ++i)
    if (engine::Object* s = stars[static_cast<size_t>(i)].get()) s->transform.localScale = {0, 0};
}

void ResultCelebration::Update() {
  if (!playing_) return;
  age_ += engine::Time::unscaledDeltaTime();
  if (engine::Text* t = score.get()) {
    const float k = engine::Eased(engine::Ease::Out, age_ / countTime);
    t->text = "Score " + std::to_string(static_cast<int>(std::lround(static_cast<float>(finalScore_) * k)));
  }
  for (int i = 0; i < earned_; ++i) {
    const float t = age_ - popAt_[static_cast<size_t>(i)];
    // popped_ is the index of the next star to sound, so each chime plays once and in order.
    if (t > 0 && popped_ == i) {
      ++popped_;
      AudioAssistant::Shot("StarPop" + std::to_string(i + 1));
    }
    const float s = PopScale(t, popTime);
    if (engine::Object* star = stars[static_cast<size_t>(i)].get()) star->transform.localScale = {s, s};
  }
  const float starsDone = (popAt_.empty() ? firstStar : popAt_.back()) + popTime;
  // Confetti flies halfway through the third pop: for a last pop at 1.35 that is 1.525 seconds.
  if (earned_ == 3 && !thrown_ && age_ >= starsDone - popTime * 0.5f) {
    thrown_ = true;
    if (engine::Confetti* c = confetti.get()) c->Throw();
    AudioAssistant::Shot("Confetti");
  }
  if (age_ >= std::max(countTime, starsDone)) Finish();
}

void ResultCelebration::Finish() {
  playing_ = false;
  for (const auto& ref : stars)
    if (engine::Object* s = ref.get()) s->transform.localScale = {1, 1};
  if (engine::Text* t = score.get())
    if (auto* live = t->Get<LiveLabel>()) {
      live->SetEnabled(true);
      live->UpdateLabel();
    }
}

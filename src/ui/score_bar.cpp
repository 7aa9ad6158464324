/*
 * Rolls the shown score towards the session's, fills the bar by it and awards stars. OnEnable
 * starts from the score already held, so a bar shown again does not refill from zero.
 */
#include "ui/score_bar.h"

#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/math.h"
#include "engine/time.h"
#include "ui/score_rolling.h"

int StarThreshold(const LevelProfile& level, StarType star) {
  switch (star) {
    case StarType::First: return level.firstStarScore;
    case StarType::Second: return level.secondStarScore;
    case StarType::Third: return level.thirdStarScore;
  }
  return level.thirdStarScore;
}

void ScoreBar::OnEnable() {
  PlayState* session = PlayState::Current();
  if (!session) return;
  current = static_cast<float>(session->score);
  if (LevelProfile::main()) max = LevelProfile::main()->thirdStarScore;
}

void ScoreBar::Update() {
  PlayState* session = PlayState::Current();
  if (!session) return;
  target = static_cast<float>(session->score);
  // A full bar takes ten seconds of game time.
  double step = static_cast<double>(engine::Time::deltaTime()) * (static_cast<double>(max) * 0.1);
  // With max 3000 and a frame of 0.02 s the step is 0.02 * 300 = 6 points.
  current = static_cast<float>(RollTowards(current, target, step));
  if (engine::Image* image = img.get()) image->fillAmount = max > 0 ? engine::Clamp01(current / static_cast<float>(max)) : 0;

  const LevelProfile* level = LevelProfile::main();
  if (!level) return;
  // The stars follow the shown score, so a jump of the score still awards them in turn.
  for (StarType star : {StarType::First, StarType::Second, StarType::Third}) {
    int number = static_cast<int>(star);
    // A star's number is its index, so once it is awarded stars is number + 1 and this test fails
    // for it. The count is raised before Invoke, so listeners already see the new one.
    if (session->stars <= number && current >= static_cast<float>(StarThreshold(*level, star))) {
      session->stars = number + 1;
      onStarGet().Invoke(star);
    }
  }
}

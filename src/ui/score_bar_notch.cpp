/*
 * Places the mark on each enable by its star's share of the third star's score: 1500 of 3000 on a
 * bar 400 wide gives x = 200.
 */
#include "ui/score_bar_notch.h"

#include "board/level_profile.h"
#include "engine/object.h"

void ScoreBarNotch::Awake() { rect = Get<engine::RectTransform>(); }

void ScoreBarNotch::OnEnable() {
  const LevelProfile* level = LevelProfile::main();
  engine::RectTransform* own = rect.get();
  engine::Object* bar = transform().parent();
  if (!level || !own || !bar || level->thirdStarScore == 0) return;
  float share = static_cast<float>(StarThreshold(*level, star)) / static_cast<float>(level->thirdStarScore);
  own->anchoredPosition.x = share * engine::RectTransform::LocalSize(*bar).x;
}

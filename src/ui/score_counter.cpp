/*
 * Rolls the shown number towards the session's score and writes it to the label on each frame with
 * a session.
 */
#include "ui/score_counter.h"

#include <cmath>
#include <string>

#include "board/play_state.h"
#include "engine/object.h"
#include "engine/time.h"
#include "ui/score_rolling.h"

void ScoreCounter::Awake() { label = Get<engine::Text>(); }

void ScoreCounter::OnEnable() {
  if (PlayState::Current()) current = PlayState::Current()->score;
}

void ScoreCounter::Update() {
  if (!PlayState::Current()) return;
  target = PlayState::Current()->score;
  double gap = static_cast<double>(target) - current;
  // The step grows with the gap, and fabs keeps it a plain size when the score is below the shown
  // number.
  double step = std::fabs(static_cast<double>(updateSpeed) * engine::Time::deltaTime() * gap);
  current = static_cast<int32_t>(RollTowards(current, target, step));
  if (engine::Text* text = label.get()) text->text = std::to_string(current);
}

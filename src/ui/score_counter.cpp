/*
 * Takes over the session's score on enabling, then rolls the shown number towards it each frame
 * and writes it to the label.
 */
#include "ui/score_counter.h"

#include <cmath>
#include <string>

#include "engine/object.h"
#include "engine/time.h"
#include "session/session_assistant.h"
#include "ui/score_rolling.h"

void ScoreCounter::Awake() { label = Get<engine::Text>(); }

void ScoreCounter::OnEnable() {
  if (SessionAssistant::main) current = SessionAssistant::main->score;
}

void ScoreCounter::Update() {
  if (!SessionAssistant::main) return;
  target = SessionAssistant::main->score;
  double gap = static_cast<double>(target) - current;
  // The absolute value keeps the step positive while falling. Speed 1, a gap of 300 and 1/60 s
  // give 5 points.
  double step = std::fabs(static_cast<double>(updateSpeed) * engine::Time::deltaTime() * gap);
  current = static_cast<int32_t>(RollTowards(current, target, step));
  if (engine::Text* text = label.get()) text->text = std::to_string(current);
}

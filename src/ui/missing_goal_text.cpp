/*
 * Writes what the goal still lacks into the Text on the same object. OnEnable saves the authored
 * words and refreshes at once; Update then refreshes every updateDelay seconds.
 */
#include "ui/missing_goal_text.h"

#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "ui/goal_parts.h"

std::string MissingGoalText::Describe(const std::string& prefix) {
  const LevelProfile* level = LevelProfile::main();
  const PlayState* session = PlayState::Current();
  if (!level || !session) return {};
  const std::string missing = MissingText(GoalLeft(*level, *session));
  return missing.empty() ? std::string() : prefix + missing;
}

void MissingGoalText::OnEnable() {
  // Read only once: on a later enable the text may already hold a missing line, which must not
  // become the fallback.
  if (auto* text = Get<engine::Text>(); text && !authoredRead_) {
    authored_ = text->text;
    authoredRead_ = true;
  }
  Refresh();
}

void MissingGoalText::Update() {
  if (engine::Time::unscaledTime() >= lastTime_ + updateDelay) Refresh();
}

void MissingGoalText::Refresh() {
  lastTime_ = engine::Time::unscaledTime();
  const std::string missing = Describe(prefix);
  if (auto* text = Get<engine::Text>()) text->text = missing.empty() ? authored_ : missing;
}

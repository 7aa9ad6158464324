/*
 * Builds the goal sentence from the level profile and writes it into the text on each enable.
 * Describe joins the goal's words to those of the limit, which LimitWords supplies.
 */
#include "ui/target_description_display.h"

#include "board/game_utils.h"
#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/object.h"
#include "ui/goal_parts.h"

namespace {

// A limit of 13 gives "13 moves" and a limit of 1 gives "1 move"; a time limit goes through the
// timer format.
std::string LimitWords(const LevelProfile& level) {
  switch (level.limitation) {
    case Limitation::Moves: return std::to_string(level.moveCount) + (level.moveCount == 1 ? " move" : " moves");
    case Limitation::Time: return GameUtils::ToTimerFormat(static_cast<float>(level.duration));
  }
  return {};
}

}  // namespace

std::string TargetDescriptionDisplay::Describe(const LevelProfile* level) {
  if (!level) return {};
  // The play's colours come from the session's colour mask; without a session label i is colour i.
  const std::array<int, 6>* mask = PlayState::Current() ? &PlayState::Current()->colorMask : nullptr;
  return GoalSentence(level->target, GoalAtStart(*level, mask)) + " in " + LimitWords(*level) + ".";
}

void TargetDescriptionDisplay::Awake() { text = Get<engine::Text>(); }

void TargetDescriptionDisplay::OnEnable() {
  if (engine::Text* t = text.get()) t->text = Describe(LevelProfile::main());
}

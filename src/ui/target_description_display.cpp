#include "ui/target_description_display.h"

#include "board/game_utils.h"
#include "board/level_profile.h"
#include "engine/object.h"

namespace {

std::string Fill(std::string pattern, const std::string& value) {
  const std::string slot = "{0}";
  for (size_t at = pattern.find(slot); at != std::string::npos; at = pattern.find(slot, at + value.size()))
    pattern.replace(at, slot.size(), value);
  return pattern;
}

std::string GoalSentence(const LevelProfile& level) {
  switch (level.target) {
    case FieldTarget::None: return Fill("You need to reach {0} points.", std::to_string(level.firstStarScore));
    case FieldTarget::Jelly: return Fill("You need to destroy {0} jellies in this level.", "all");
    case FieldTarget::Block: return Fill("You need to destroy {0} chocolate blocks in this level.", "all");
    case FieldTarget::Color: return "You need to destroy a certain number of chips of a certain color.";
    case FieldTarget::SugarDrop: return "You need to drop all arcon chips.";
    default: return {};
  }
}

std::string LimitSentence(const LevelProfile& level) {
  switch (level.limitation) {
    case Limitation::Moves:
      return Fill("You have only {0} moves to accomplish this.", std::to_string(level.moveCount));
    case Limitation::Time:
      return Fill("You have only {0} of time to accomplish this.",
                  GameUtils::ToTimerFormat(static_cast<float>(level.duration)));
  }
  return {};
}

}  // namespace

std::string TargetDescriptionDisplay::Describe(const LevelProfile* level) {
  if (!level) return {};
  return GoalSentence(*level) + " " + LimitSentence(*level);
}

void TargetDescriptionDisplay::Awake() { text = Get<engine::Text>(); }

void TargetDescriptionDisplay::OnEnable() {
  if (engine::Text* t = text.get()) t->text = Describe(LevelProfile::main);
}

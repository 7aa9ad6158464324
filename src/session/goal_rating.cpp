#include "session/goal_rating.h"

#include "board/chip.h"

namespace {

// A hit on a blocker of the goal's own kind, or a layer of the goal's underlay.
constexpr int kGoalHit = 10;
// A blocker that is not the goal but stands in its way (a crate over jelly, a chest on wood).
constexpr int kInTheWay = 5;
constexpr int kJelly = 100;
constexpr int kSugarFalls = 10;  // each sugar chip that falls
constexpr int kSugarToExit = 100;

}  // namespace

int RateChip(const GoalRules& rules, const CellForGoal& c) {
  switch (rules.target) {
    case FieldTarget::None: return Chip::GoalValue(c.powerId) + kGoalHit * c.blockersBeside;
    case FieldTarget::Jelly: return (c.jelly ? kJelly : 0) + kInTheWay * c.blockersBeside;
    case FieldTarget::Block: return kGoalHit * c.blockersBeside;
    case FieldTarget::Color: {
      const bool wanted = c.colour >= 0 && c.colour <= 5 && rules.wanted[static_cast<size_t>(c.colour)] >= 1;
      return wanted ? kGoalHit : 0;
    }
    case FieldTarget::SugarDrop:
      if (c.sugarAbove == 0) return 0;
      return kSugarFalls * c.sugarAbove + (c.streamReachesExit ? kSugarToExit : 0);
    case FieldTarget::Wood: return (c.wood > 0 ? kGoalHit : 0) + kInTheWay * c.blockersBeside;
    case FieldTarget::Gold: return kInTheWay * c.blockersBeside;
    case FieldTarget::Weed:
    case FieldTarget::Chest:
      return kGoalHit * c.goalBlockersBeside + kInTheWay * (c.blockersBeside - c.goalBlockersBeside);
    default: return 0;
  }
}

int RateGoldSpread(const GoalRules& rules, int cells, int golden) {
  if (rules.target != FieldTarget::Gold || golden == 0) return 0;
  return kGoalHit * (cells - golden);
}

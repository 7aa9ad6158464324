// How much destroying a chip (and whatever it takes with it) is worth for the goal of the
// level in play, read off the live board; the move search and the match choice compare by it.
#include <array>
#include <string_view>
#include <utility>

#include "blockers/chest.h"
#include "blockers/jelly.h"
#include "blockers/weed.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "board/block_interface.h"
#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/chip.h"
#include "board/game_utils.h"
#include "board/goal_valuation.h"
#include "board/level_profile.h"
#include "board/play_state.h"
#include "session/goal_rating.h"
#include "session/goal_valuation_setup.h"

namespace {

constexpr std::string_view kSugar = "SugarChip";

GoalRules LiveRules() {
  GoalRules rules;
  if (LevelProfile::main()) rules.target = LevelProfile::main()->target;
  if (const PlayState* state = PlayState::Current()) rules.wanted = state->countOfEachTargetCount;
  return rules;
}

// The goal's own blocker: weed on a weed level, a chest that holds nothing on a chest level.
bool GoalBlocker(FieldTarget target, BlockInterface& b) {
  if (target == FieldTarget::Weed) return dynamic_cast<Weed*>(&b) != nullptr;
  if (target == FieldTarget::Chest) {
    const auto* chest = dynamic_cast<Chest*>(&b);
    return chest && chest->chipId == 0;
  }
  return false;
}

void CountBlockersBeside(const Cell& cell, FieldTarget target, CellForGoal& out) {
  // The four straight neighbours' offsets, asked for once: the move search counts around
  // every chip of every trial match.
  static const std::array<std::pair<int, int>, 4> kBeside = [] {
    std::array<std::pair<int, int>, 4> offsets;
    for (size_t i = 0; i < offsets.size(); ++i)
      offsets[i] = {GameUtils::SideOffsetX(GameUtils::straightSides[i]), GameUtils::SideOffsetY(GameUtils::straightSides[i])};
    return offsets;
  }();
  const bool kinds = target == FieldTarget::Weed || target == FieldTarget::Chest;
  for (const auto& [dx, dy] : kBeside) {
    const Cell* near = Cell::GetCell(cell.x + dx, cell.y + dy);
    BlockInterface* b = near ? near->block.get() : nullptr;
    if (!b) continue;
    ++out.blockersBeside;
    if (kinds && GoalBlocker(target, *b)) ++out.goalBlockersBeside;
  }
}

Cell* Step(const Cell& cell, bool upstream) {
  const CellGravity* g = cell.cellGravity.get();
  return g ? cell[upstream ? g->fallingDirection : g->gravityDirection] : nullptr;
}

// Sugar waiting above the chip's cell that its destruction lets fall, and whether the cell's
// stream leads to an exit. A ring of gravity links ends after one lap.
void SugarAbove(const Cell& cell, CellForGoal& out) {
  const size_t laps = Cell::all().size();
  const Cell* s = &cell;
  for (size_t i = 0; i < laps; ++i) {
    s = Step(*s, true);
    const Chip* above = s ? s->GetChip() : nullptr;
    if (!above) break;
    if (above->chipType == kSugar) ++out.sugarAbove;
  }
  if (out.sugarAbove == 0) return;
  s = &cell;
  for (size_t i = 0; s && i < laps; ++i, s = Step(*s, false))
    if (s->sugarDropCell) {
      out.streamReachesExit = true;
      return;
    }
}

// Only what the goal asks about is read: the move search rates hundreds of chips a call.
CellForGoal LiveCell(const Chip& c, const GoalRules& rules) {
  CellForGoal out;
  out.powerId = c.powerId;
  out.colour = c.id;
  const Cell* cell = c.cell();
  if (!cell) return out;
  switch (rules.target) {
    case FieldTarget::Color: return out;
    case FieldTarget::SugarDrop:
      if (c.chipType != kSugar) SugarAbove(*cell, out);
      return out;
    case FieldTarget::Jelly: out.jelly = static_cast<bool>(cell->jelly); break;
    case FieldTarget::Wood:
      if (const WoodBlock* w = cell->wood.get()) out.wood = w->level;
      break;
    default: break;
  }
  CountBlockersBeside(*cell, rules.target, out);
  return out;
}

// The valuation the board reads: the live board's cells rated for the goal in play.
class LiveGoalValuation final : public GoalValuation {
 public:
  int ChipValue(Chip& chip) const override {
    const GoalRules rules = LiveRules();
    // A plain chip takes only itself: no list to build.
    if (chip.powerId == 0) return 1 + RateChip(rules, LiveCell(chip, rules));
    ChipList dangered;
    chip.GetDangeredChips(dangered);
    int goalValue = 1;
    for (const auto& ref : dangered)
      if (const Chip* c = ref.get()) goalValue += RateChip(rules, LiveCell(*c, rules));
    return goalValue + MatchBonus(dangered);
  }

  int MatchBonus(const ChipList& chips) const override {
    const GoalRules rules = LiveRules();
    if (rules.target != FieldTarget::Gold) return 0;
    int cells = 0, golden = 0;
    for (const auto& ref : chips)
      if (const Chip* c = ref.get())
        if (const Cell* cell = c->cell()) {
          ++cells;
          if (cell->weedGold) ++golden;
        }
    return RateGoldSpread(rules, cells, golden);
  }
};

}  // namespace

void InstallLiveGoalValuation() {
  static const LiveGoalValuation valuation;
  GoalValuation::Install(&valuation);
}

// The goal of the level in play and the watcher that notices it is met: each goal's test
// of the board, and the score a win needs (all three stars on a pure score level).
#include <algorithm>

#include "blockers/block.h"
#include "blockers/chest.h"
#include "blockers/jelly.h"
#include "blockers/weed.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/scene.h"
#include "pieces/sugar_chip.h"
#include "session/goal_watcher.h"
#include "session/level_end.h"

namespace {

// Seconds between two looks at the goal.
constexpr double kGoalCheck = 0.3;

template <class T>
bool NoneLeft() {
  return engine::Scene::FindAll<T>().empty();
}

// A collected sugar chip has left its cell, though it still tumbles off the screen.
bool NoSugarOnBoard() {
  for (const SugarChip* sugar : engine::Scene::FindAll<SugarChip>())
    if (const Chip* c = sugar->chip.get(); c && c->cell()) return false;
  return true;
}

bool NoClosedChest() {
  for (const Chest* chest : engine::Scene::FindAll<Chest>())
    if (chest->chipId == 0) return false;
  return true;
}

}  // namespace

GoalWatcher::Goal GoalWatcher::GoalTest(FieldTarget target) {
  const LevelProfile* level = LevelProfile::main();
  Goal goal;
  if (level) goal.score = target == FieldTarget::None ? level->thirdStarScore : level->firstStarScore;
  switch (target) {
    case FieldTarget::None: goal.test = [] { return true; }; break;
    case FieldTarget::Jelly: goal.test = NoneLeft<Jelly>; break;
    case FieldTarget::Block: goal.test = NoneLeft<Block>; break;
    case FieldTarget::Color:
      // The record counts by colour label; this play's mask says which colour each is.
      if (level)
        for (int label = 0; label < 6; ++label)
          if (const int id = state_.colorMask[static_cast<size_t>(label)]; id >= 0 && id < 6)
            state_.countOfEachTargetCount[static_cast<size_t>(id)] = level->countOfEachTargetCount[label];
      goal.test = [this] {
        return std::ranges::none_of(state_.countOfEachTargetCount, [](int left) { return left > 0; });
      };
      break;
    case FieldTarget::SugarDrop: {
      state_.targetSugarDropsCount = 0;
      const int wanted = level ? level->targetSugarDropsCount : 0;
      goal.test = [this, wanted] { return state_.targetSugarDropsCount >= wanted && NoSugarOnBoard(); };
      break;
    }
    case FieldTarget::Wood: goal.test = NoneLeft<WoodBlock>; break;
    case FieldTarget::Gold:
      state_.weedGoldCountTotal = static_cast<int>(Cell::all().size());
      goal.test = [this] { return static_cast<int>(engine::Scene::FindAll<WeedGold>().size()) == state_.weedGoldCountTotal; };
      break;
    case FieldTarget::Weed: goal.test = NoneLeft<Weed>; break;
    case FieldTarget::Chest: goal.test = NoClosedChest; break;
    default: goal.test = [] { return false; }; break;
  }
  return goal;
}

void GoalWatcher::ReachTarget() {
  if (state_.reachedTheTarget) return;
  state_.reachedTheTarget = true;
  // The win is the player's from here on: the show that follows is decoration, and
  // leaving it (the map, the back key) must not take the level back.
  end_.RecordWin();
}

engine::Routine GoalWatcher::TargetSession(Goal goal) {
  state_.reachedTheTarget = false;
  for (;;) {
    if (state_.outOfLimit || (state_.score >= goal.score && goal.test())) {
      // A limit that ran out still leaves a win at three stars with the goal met.
      if (LevelProfile::main() && state_.score >= LevelProfile::main()->thirdStarScore && goal.test()) ReachTarget();
      state_.targetRoutineIsOver = true;
      co_return;
    }
    co_await engine::Seconds{kGoalCheck};
    if (goal.test() && state_.score >= goal.score) ReachTarget();
  }
}

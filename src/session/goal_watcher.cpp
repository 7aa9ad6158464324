// The goal of the level in play and the watcher that notices it is met: each goal's test
// of the board, and the score a win needs (all three stars on a pure score level).
#include <algorithm>

#include "blockers/block.h"
#include "blockers/chest.h"
#include "blockers/jelly.h"
#include "blockers/weed.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "board/chip.h"
#include "board/level_profile.h"
#include "board/cell.h"
#include "engine/scene.h"
#include "pieces/sugar_chip.h"
#include "session/session_assistant.h"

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

SessionAssistant::Goal SessionAssistant::GoalTest(FieldTarget target) {
  const LevelProfile* level = LevelProfile::main;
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
          if (const int id = colorMask[static_cast<size_t>(label)]; id >= 0 && id < 6)
            countOfEachTargetCount[static_cast<size_t>(id)] = level->countOfEachTargetCount[label];
      goal.test = [this] {
        return std::ranges::none_of(countOfEachTargetCount, [](int left) { return left > 0; });
      };
      break;
    case FieldTarget::SugarDrop: {
      targetSugarDropsCount = 0;
      const int wanted = level ? level->targetSugarDropsCount : 0;
      goal.test = [this, wanted] { return targetSugarDropsCount >= wanted && NoSugarOnBoard(); };
      break;
    }
    case FieldTarget::Wood: goal.test = NoneLeft<WoodBlock>; break;
    case FieldTarget::Gold:
      weedGoldCountTotal = static_cast<int>(Cell::all.size());
      goal.test = [this] { return static_cast<int>(engine::Scene::FindAll<WeedGold>().size()) == weedGoldCountTotal; };
      break;
    case FieldTarget::Weed: goal.test = NoneLeft<Weed>; break;
    case FieldTarget::Chest: goal.test = NoClosedChest; break;
    default: goal.test = [] { return false; }; break;
  }
  return goal;
}

void SessionAssistant::ReachTarget() {
  if (reachedTheTarget) return;
  reachedTheTarget = true;
  // The win is the player's from here on: the show that follows is decoration, and
  // leaving it (the map, the back key) must not take the level back.
  RecordWin();
}

engine::Routine SessionAssistant::TargetSession(Goal goal) {
  reachedTheTarget = false;
  for (;;) {
    if (outOfLimit || (score >= goal.score && goal.test())) {
      // A limit that ran out still leaves a win at three stars with the goal met.
      if (LevelProfile::main && score >= LevelProfile::main->thirdStarScore && goal.test()) ReachTarget();
      targetRoutineIsOver = true;
      co_return;
    }
    co_await engine::Seconds{kGoalCheck};
    if (goal.test() && score >= goal.score) ReachTarget();
  }
}

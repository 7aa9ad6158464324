#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "blockers/block.h"
#include "blockers/chest.h"
#include "blockers/jelly.h"
#include "blockers/weed.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "pieces/sugar_chip.h"
#include "session_fixture.h"

namespace session_test {
namespace {

using engine::Object;
using engine::Scene;

// The three star scores differ, so the score a goal asks for shows which star it needs. The board
// has just the cells (0, 0) and (1, 0).
class GoalTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    level.firstStarScore = 100;
    level.secondStarScore = 200;
    level.thirdStarScore = 300;
    Build(2, 1);
  }
};

// A null block means the goal has no obstacle to test, as with None, which depends on the score
// alone.
struct GoalCase {
  FieldTarget target;
  int score;  // the score the watcher asks for besides
  // Puts what keeps the goal from being met on the board, and returns how to take it off.
  std::function<std::function<void()>()> block;
};

// The outer call creates the object and the returned one destroys it. The object is held by
// reference, so it must stay alive until then.
template <class T>
std::function<std::function<void()>()> One(const char* name) {
  return [name] {
    Object& o = Scene::Create(name);
    o.Add<T>();
    return [&o] { Scene::Destroy(&o); };
  };
}

TEST_F(GoalTest, EachGoalIsMetOnceWhatItAsksForIsDone) {
  const std::vector<GoalCase> cases{
      {FieldTarget::None, 300, nullptr},
      {FieldTarget::Jelly, 100, One<Jelly>("Jelly_0x0")},
      {FieldTarget::Block, 100, One<Block>("Block_0x0")},
      {FieldTarget::Color, 100,
       [] {
         SessionAssistant::main()->state.countOfEachTargetCount[4] = 1;
         return [] { SessionAssistant::main()->state.countOfEachTargetCount[4] = 0; };
       }},
      {FieldTarget::SugarDrop, 100,
       [] {
         // A sugar chip in its cell; once collected it leaves the cell and tumbles away.
         Chip& c = Scene::Create("Sugar").Add<Chip>();
         c.object().Add<SugarChip>();
         Cell::GetCell(0, 0)->SetChip(&c);
         return [&c] { c.ParentRemove(); };
       }},
      {FieldTarget::Wood, 100, One<WoodBlock>("Wood_0x0")},
      {FieldTarget::Gold, 100,
       [] {
         Scene::Create("Gold_0x0").Add<WeedGold>();  // one of the two cells
         return [] { Scene::Create("Gold_1x0").Add<WeedGold>(); };
       }},
      {FieldTarget::Weed, 100, One<Weed>("Weed_0x0")},
      {FieldTarget::Chest, 100,
       [] {
         Chest& closed = Scene::Create("Chest_0x0").Add<Chest>();
         return [&closed] { closed.chipId = 3; };
       }},
  };
  for (const GoalCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.target));
    level.target = c.target;
    level.targetSugarDropsCount = 2;
    session->state.targetSugarDropsCount = 2;
    GoalWatcher::Goal goal = session->goal.GoalTest(c.target);
    EXPECT_EQ(goal.score, c.score);
    if (c.target == FieldTarget::SugarDrop) {
      EXPECT_EQ(session->state.targetSugarDropsCount, 0) << "the drops start again from 0";
      EXPECT_FALSE(goal.test());
      session->state.targetSugarDropsCount = 2;  // both brought to an exit
    }
    if (c.block) {
      std::function<void()> clear = c.block();
      Frames(1);
      EXPECT_FALSE(goal.test());
      clear();
      Frames(1);
    }
    EXPECT_TRUE(goal.test());
    TearDown();
    SetUp();
  }
}

TEST_F(GoalTest, TheColoursToCollectGoThroughThisPlaysColourMask) {
  for (int label = 0; label < 6; ++label) level.countOfEachTargetCount[label] = 10 + label;
  session->state.colorMask = {5, 4, 3, 2, 1, 0};
  session->goal.GoalTest(FieldTarget::Color);
  EXPECT_EQ(session->state.countOfEachTargetCount, (std::array<int, 6>{15, 14, 13, 12, 11, 10}));
}

TEST_F(GoalTest, AGoldGoalCountsEveryCellOfTheBoard) {
  session->goal.GoalTest(FieldTarget::Gold);
  EXPECT_EQ(session->state.weedGoldCountTotal, 2);
}

TEST_F(GoalTest, APureScoreLevelIsWonOnlyAtThreeStars) {
  session->StartRoutine(session->goal.TargetSession(session->goal.GoalTest(FieldTarget::None)));
  session->state.score = 250;
  Run(1);
  EXPECT_FALSE(session->state.reachedTheTarget);
  EXPECT_FALSE(session->state.targetRoutineIsOver);
  session->state.score = 300;
  Run(0.32);
  EXPECT_TRUE(session->state.reachedTheTarget) << "noticed within 0.3 s";
  EXPECT_TRUE(session->state.targetRoutineIsOver);
}

TEST_F(GoalTest, AGoalMetNeedsTheFirstStarToo) {
  session->StartRoutine(session->goal.TargetSession(session->goal.GoalTest(FieldTarget::Color)));
  Run(1);
  EXPECT_FALSE(session->state.reachedTheTarget) << "nothing to collect, but no score yet";
  session->state.score = 100;
  Run(0.32);
  EXPECT_TRUE(session->state.reachedTheTarget);
  EXPECT_TRUE(session->state.targetRoutineIsOver);
}

struct RunOutCase {
  int score;
  bool reached;
};

TEST_F(GoalTest, WhenTheLimitRunsOutFirstOnlyThreeStarsAndTheGoalWin) {
  for (const RunOutCase& c : {RunOutCase{150, false}, RunOutCase{300, true}}) {
    SCOPED_TRACE(c.score);
    session->state.score = c.score;
    session->state.outOfLimit = true;
    session->StartRoutine(session->goal.TargetSession(session->goal.GoalTest(FieldTarget::Color)));
    EXPECT_TRUE(session->state.targetRoutineIsOver);
    EXPECT_EQ(session->state.reachedTheTarget, c.reached);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace session_test

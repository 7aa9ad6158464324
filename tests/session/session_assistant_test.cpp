/*
 * Tests the session controller's own state on a fixture board: which instance main returns, what
 * Reset restores, the goal names and the order of the shape rules. The fixture supplies the
 * session, animation and level objects, and the tests change them directly before checking what
 * the controller makes of them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../board/board_fixture.h"

namespace board_test {
namespace {

using engine::Scene;

using SessionTest = BoardTest;

TEST_F(SessionTest, MainIsTheLiveController) {
  EXPECT_EQ(SessionAssistant::main(), session);
  EXPECT_EQ(AnimationAssistant::main(), animation);
  // Both controllers go with this one object, and the frame lets the destruction finish.
  Scene::Destroy(&session->object());
  Frames(1);
  EXPECT_EQ(SessionAssistant::main(), nullptr);
  EXPECT_EQ(AnimationAssistant::main(), nullptr);
}

TEST_F(SessionTest, ResetStartsFromTheLevelRecordAndKeepsOverCount) {
  level.moveCount = 17;
  level.duration = 45;
  // Values that a played level might leave, so a field that Reset missed would show; only
  // overCount has to survive.
  session->state.overCount = 2;
  session->state.animate = 1;
  session->state.SetMatching(3);
  session->state.stars = 2;
  session->state.eventCount = 9;
  session->state.lastMovementId = 40;
  session->state.swapEvent = 5;
  session->state.score = 1200;
  session->state.isPlaying = true;
  session->state.movesCount = 1;
  session->state.timeLeft = 3;
  session->state.countOfEachTargetCount = {1, 2, 3, 4, 5, 6};
  session->state.reachedTheTarget = session->state.outOfLimit = true;
  session->state.targetRoutineIsOver = session->state.limitationRoutineIsOver = true;
  animation->swapsAllowed = false;

  SessionAssistant::Reset();
  EXPECT_EQ(session->state.movesCount, 17);
  EXPECT_FLOAT_EQ(session->state.timeLeft, 45);
  EXPECT_EQ(session->state.score, 0);
  EXPECT_EQ(session->state.overCount, 2);
  EXPECT_EQ(session->state.animate, 0);
  EXPECT_EQ(session->state.matching(), 0);
  EXPECT_EQ(session->state.stars, 0);
  EXPECT_EQ(session->state.eventCount, 0);
  EXPECT_EQ(session->state.swapEvent, 0);
  EXPECT_FALSE(session->state.isPlaying);
  EXPECT_EQ(session->state.countOfEachTargetCount, (std::array<int, 6>{}));
  EXPECT_FALSE(session->state.reachedTheTarget || session->state.outOfLimit);
  EXPECT_FALSE(session->state.targetRoutineIsOver || session->state.limitationRoutineIsOver);
  EXPECT_TRUE(animation->swapsAllowed);
  // The counter was at 40; starting again at 1 shows that it went back to zero and is raised
  // before it is returned.
  EXPECT_EQ(session->state.GetMovementID(), 1);
  EXPECT_EQ(session->state.GetMovementID(), 2);
}

TEST_F(SessionTest, TargetModeNames) {
  struct Case {
    FieldTarget target;
    const char* name;
  };
  // Gold has no name of its own here and checks the fallback to Unknown.
  for (Case c : std::vector<Case>{{FieldTarget::None, "Target Score"},
                                  {FieldTarget::Jelly, "Jelly Crush"},
                                  {FieldTarget::Block, "Block Crush"},
                                  {FieldTarget::Color, "Color Collection"},
                                  {FieldTarget::SugarDrop, "Sugar Drop"},
                                  {FieldTarget::Gold, "Unknown"}}) {
    level.target = c.target;
    EXPECT_EQ(session->GetTargetModeName(), c.name);
  }
}

TEST_F(SessionTest, ShapeRulesAreSortedByPriorityWhenTheControllerWakes) {
  engine::Object& o = Scene::Create("Session");
  o.SetActive(false);
  auto& second = o.Add<SessionAssistant>();
  // Entered as 3, 1, 2 while inactive; waking sorts them to A, B, C.
  second.combinations = {{3, "C", true, true, false, 4, ""}, {1, "A", true, true, false, 4, ""}, {2, "B", true, true, false, 5, ""}};
  o.SetActive(true);
  ASSERT_EQ(second.combinations.size(), 3u);
  EXPECT_EQ(second.combinations[0].powerup, "A");
  EXPECT_EQ(second.combinations[2].powerup, "C");
  // The controller that woke last takes main, even with the fixture's session still alive.
  EXPECT_EQ(SessionAssistant::main(), &second);
}

}  // namespace
}  // namespace board_test

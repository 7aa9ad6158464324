#include <gtest/gtest.h>

#include <vector>

#include "../board/board_fixture.h"
#include "board/piece_matching.h"

namespace board_test {
namespace {

using engine::Scene;

using SessionTest = BoardTest;

TEST_F(SessionTest, MainIsTheLiveController) {
  EXPECT_EQ(SessionAssistant::main, session);
  EXPECT_EQ(AnimationAssistant::main, animation);
  Scene::Destroy(&session->object());
  Frames(1);
  EXPECT_EQ(SessionAssistant::main, nullptr);
  EXPECT_EQ(AnimationAssistant::main, nullptr);
}

TEST_F(SessionTest, ResetStartsFromTheLevelRecordAndKeepsOverCount) {
  level.moveCount = 17;
  level.duration = 45;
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
  EXPECT_EQ(session->state.GetMovementID(), 1);
  EXPECT_EQ(session->state.GetMovementID(), 2);
}

TEST_F(SessionTest, StillBoardTest) {
  Build(2, 2);
  Chip& a = Put(0, 0);
  Chip& b = Put(1, 0);
  Frames(1);
  EXPECT_TRUE(session->state.CanIWait());

  session->state.isPlaying = false;  // no level in play
  EXPECT_FALSE(session->state.CanIWait());
  session->state.isPlaying = true;

  // Exchanged through their holders, both travel to their new cells.
  CellAt(1, 0).chipHolder->SetChip(&a);
  CellAt(0, 0).chipHolder->SetChip(&b);
  Frames(1);
  EXPECT_FALSE(session->state.CanIWait());
  Frames(20);
  EXPECT_TRUE(session->state.CanIAnimate());

  // Falling.
  CellAt(1, 1).SetChip(&a);
  Frames(1);
  EXPECT_FALSE(session->state.CanIWait());
  Frames(20);
  EXPECT_TRUE(session->state.CanIWait());

  b.DestroyChip();
  EXPECT_FALSE(session->state.CanIWait());
  Scene::Destroy(&b.object());  // once it is gone its cell is empty and the board still
  Frames(1);
  EXPECT_TRUE(session->state.CanIWait());
}

TEST_F(SessionTest, MatchAndGravityTests) {
  struct Case {
    bool playing;
    int animate, matching;
    bool match, gravity;
  };
  for (Case c : std::vector<Case>{{true, 0, 0, true, true},
                                  {true, 0, 1, true, false},
                                  {true, 1, 0, false, false},
                                  {false, 0, 0, false, false}}) {
    session->state.isPlaying = c.playing;
    session->state.animate = c.animate;
    session->state.SetMatching(c.matching);
    EXPECT_EQ(session->state.CanIMatch(), c.match) << c.playing << c.animate << c.matching;
    EXPECT_EQ(session->state.CanIGravity(), c.gravity) << c.playing << c.animate << c.matching;
  }
}

TEST_F(SessionTest, EventsAndMoves) {
  session->state.EventCounter();
  session->state.EventCounter();
  EXPECT_EQ(session->state.eventCount, 2);
  session->state.movesCount = 4;
  EXPECT_EQ(session->state.GetMovesCount(), 4);
}

TEST_F(SessionTest, TargetModeNames) {
  struct Case {
    FieldTarget target;
    const char* name;
  };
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

// A piece that works on the board: holds a share of the session's matching count.
class WorkingPiece : public engine::Component {
 public:
  PieceMatching matching;
  void OnDestroy() override { matching.Release(); }
};

TEST_F(SessionTest, RemovedPieceGivesBackOnlyTheShareItHolds) {
  auto& working = Scene::Create("Bomb").Add<WorkingPiece>();
  auto& finished = Scene::Create("Bomb").Add<WorkingPiece>();
  auto& idle = Scene::Create("Chip").Add<WorkingPiece>();
  working.matching.Set(true);
  finished.matching.Set(true);
  EXPECT_EQ(session->state.matching(), 2);
  finished.matching.Set(false);
  EXPECT_EQ(session->state.matching(), 1);

  Scene::Destroy(&working.object());
  Scene::Destroy(&finished.object());
  Scene::Destroy(&idle.object());
  Frames(1);
  EXPECT_EQ(session->state.matching(), 0);
}

// A piece set to work twice (a bomb struck again while its blast runs) still holds one
// share: the one false at its end, or its removal, gives the session back.
TEST_F(SessionTest, APieceHoldsAtMostOneShare) {
  auto& piece = Scene::Create("Bomb").Add<WorkingPiece>();
  piece.matching.Set(true);
  piece.matching.Set(true);
  EXPECT_EQ(session->state.matching(), 1);
  piece.matching.Set(false);
  EXPECT_EQ(session->state.matching(), 0);
  piece.matching.Set(true);
  piece.matching.Set(true);
  Scene::Destroy(&piece.object());
  Frames(1);
  EXPECT_EQ(session->state.matching(), 0);
}

TEST_F(SessionTest, MatchingNeverGoesBelowZero) {
  auto& piece = Scene::Create("Bomb").Add<WorkingPiece>();
  piece.matching.Set(true);
  SessionAssistant::Reset();  // a new level while the piece still works
  piece.matching.Set(false);
  EXPECT_EQ(session->state.matching(), 0);
  session->state.SetMatching(-3);
  EXPECT_EQ(session->state.matching(), 0);
}

TEST_F(SessionTest, ShapeRulesAreSortedByPriorityWhenTheControllerWakes) {
  engine::Object& o = Scene::Create("Session");
  o.SetActive(false);
  auto& second = o.Add<SessionAssistant>();
  second.combinations = {{3, "C", true, true, false, 4, ""}, {1, "A", true, true, false, 4, ""}, {2, "B", true, true, false, 5, ""}};
  o.SetActive(true);
  ASSERT_EQ(second.combinations.size(), 3u);
  EXPECT_EQ(second.combinations[0].powerup, "A");
  EXPECT_EQ(second.combinations[2].powerup, "C");
  EXPECT_EQ(SessionAssistant::main, &second);
}

}  // namespace
}  // namespace board_test

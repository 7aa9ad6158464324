#include <gtest/gtest.h>

#include <vector>

#include "board/piece_matching.h"
#include "board/play_state.h"
#include "board_fixture.h"

namespace board_test {
namespace {

using engine::Scene;

using PlayStateTest = BoardTest;

TEST_F(PlayStateTest, TheCurrentOneIsTheLiveSessionsAndLiveWhileItIsOn) {
  ASSERT_EQ(PlayState::Current(), &session->state);
  EXPECT_TRUE(PlayState::Current()->Live());
  session->SetEnabled(false);  // as while a board is built
  EXPECT_FALSE(PlayState::Current()->Live());
  session->SetEnabled(true);
  Scene::Destroy(&session->object());
  Frames(1);
  EXPECT_EQ(PlayState::Current(), nullptr);
}

TEST_F(PlayStateTest, ResetWithoutARecordKeepsTheMovesAndSeconds) {
  session->state.movesCount = 7;
  session->state.timeLeft = 12;
  session->state.score = 300;
  session->state.Reset(nullptr);
  EXPECT_EQ(session->state.movesCount, 7);
  EXPECT_FLOAT_EQ(session->state.timeLeft, 12);
  EXPECT_EQ(session->state.score, 0);
}

TEST_F(PlayStateTest, StillBoardTest) {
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

TEST_F(PlayStateTest, MatchAndGravityTests) {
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

TEST_F(PlayStateTest, EventsAndMoves) {
  session->state.EventCounter();
  session->state.EventCounter();
  EXPECT_EQ(session->state.eventCount, 2);
  session->state.movesCount = 4;
  EXPECT_EQ(session->state.GetMovesCount(), 4);
}

// A piece that works on the board: holds a share of the session's matching count.
class WorkingPiece : public engine::Component {
 public:
  PieceMatching matching;
  void OnDestroy() override { matching.Release(); }
};

TEST_F(PlayStateTest, RemovedPieceGivesBackOnlyTheShareItHolds) {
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
TEST_F(PlayStateTest, APieceHoldsAtMostOneShare) {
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

TEST_F(PlayStateTest, MatchingNeverGoesBelowZero) {
  auto& piece = Scene::Create("Bomb").Add<WorkingPiece>();
  piece.matching.Set(true);
  SessionAssistant::Reset();  // a new level while the piece still works
  piece.matching.Set(false);
  EXPECT_EQ(session->state.matching(), 0);
  session->state.SetMatching(-3);
  EXPECT_EQ(session->state.matching(), 0);
}

}  // namespace
}  // namespace board_test

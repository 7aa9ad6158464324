// The goal player's look ahead: a move played in a copy of the board is rated over the whole
// cascade it sets off, by the move rating, and the live board is left as it was.
//   y = 3  R Y B
//   y = 2  B G P      (0, 2)>(1, 2) makes G G G down column 0; R falls to (0, 0) and
//   y = 1  G P Y      row 0 reads R R R, a second match
//   y = 0  G R R
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match_fixture.h"
#include "session/board_copy.h"

namespace match_test {
namespace {

using Spot = BoardCopy::Spot;

BoardCopy Column(FieldTarget target, const std::function<void(BoardCopy&)>& edit) {
  const std::vector<std::string> rows{"RYB", "BGP", "GPY", "GRR"};  // top first
  const std::string colours = "RGBYPO";
  BoardCopy copy(3, 4, GoalRules{target, {}});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) {
      Spot& s = copy.at(x, y);
      s.exists = true;
      s.kind = BoardCopy::Kind::Plain;
      s.colour = static_cast<int>(colours.find(rows[static_cast<size_t>(3 - y)][static_cast<size_t>(x)]));
    }
  copy.LinkAsAGrid();
  if (edit) edit(copy);
  return copy;
}

Move TheMove() {
  Move m;
  m.fromX = 0;
  m.fromY = 2;
  m.toX = 1;
  m.toY = 2;
  m.solution = Solution{};
  m.goalValue = 3;
  return m;
}

struct CascadeCase {
  const char* name;
  FieldTarget target;
  std::function<void(BoardCopy&)> edit;
  int rated;
};

class CascadeTest : public ::testing::TestWithParam<CascadeCase> {};

TEST_P(CascadeTest, IsRatedByEveryMatchItSetsOff) {
  const CascadeCase& c = GetParam();
  EXPECT_EQ(Column(c.target, c.edit).Play(TheMove()), c.rated);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CascadeTest,
    ::testing::Values(
        CascadeCase{"TheFallMakesASecondRun", FieldTarget::Wood, nullptr, 3 + 3},
        CascadeCase{"NoSecondRun", FieldTarget::Wood, [](BoardCopy& b) { b.at(2, 0).colour = 3; }, 3},
        CascadeCase{"WoodUnderTheSecondRun", FieldTarget::Wood, [](BoardCopy& b) { b.at(2, 0).wood = 1; }, 3 + 3 + 10},
        // Wood under the first run is broken by it; the second run over it finds none.
        CascadeCase{"WoodBrokenOnce", FieldTarget::Wood, [](BoardCopy& b) { b.at(0, 0).wood = 1; }, (3 + 10) + 3},
        CascadeCase{"ARefillMatchesNothing", FieldTarget::Wood,
                    [](BoardCopy& b) {
                      b.at(0, 3).kind = BoardCopy::Kind::None;  // nothing above the first run
                      b.at(0, 3).generator = true;
                    },
                    3},
        // Weed beside the first run goes with it, and the second run beside its cell finds none.
        CascadeCase{"WeedBesideIsTakenOnce", FieldTarget::Weed,
                    [](BoardCopy& b) {
                      b.at(1, 1).kind = BoardCopy::Kind::None;
                      b.at(1, 1).blocker = BoardCopy::Blocker::Weed;
                    },
                    (3 + 10) + 3},
        // A chip under a branch matches (the branch in the way of its neighbour), but the
        // branch takes the hit and the chip it kept stops the second run.
        CascadeCase{"ABranchKeepsItsChip", FieldTarget::Wood,
                    [](BoardCopy& b) { b.at(0, 0).blocker = BoardCopy::Blocker::Branch; }, 3 + 5}),
    [](const auto& param) { return std::string(param.param.name); });

// Copied from the board in play, the move is played on the copy only.
TEST_F(MatchTest, ALiveBoardsCopyPlaysWithoutTouchingIt) {
  Board({"RYB", "BGP", "GPY", "GRR"});
  level.target = FieldTarget::None;
  const BoardCopy copy = BoardCopy::OfLiveBoard();
  const std::vector<Move> moves = session->moves.FindMoves();
  ASSERT_FALSE(moves.empty());
  std::string before;
  for (const auto& [key, cell] : Cell::all()) before += key + std::to_string(cell->GetChip()->id);
  for (const Move& m : moves) EXPECT_GE(copy.Play(m), m.solution ? m.solution->count : 0);
  std::string after;
  for (const auto& [key, cell] : Cell::all()) after += key + std::to_string(cell->GetChip()->id);
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace match_test

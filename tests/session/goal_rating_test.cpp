// The move rating sees every goal: on a board with two moves that each make a run of three,
// the move whose run serves the level's goal rates above the plain one.
//   y = 1  G B Y P O G B Y P
//   y = 0  R R G R B O O B O
// (2, 0)>(3, 0) makes R R R at x = 0-2, the goal's side; (7, 0)>(8, 0) makes O O O at x = 5-7.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blockers/chest.h"
#include "blockers/jelly.h"
#include "blockers/weed.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "match_fixture.h"

namespace match_test {
namespace {

using engine::Scene;

class GoalRatingTest;

struct GoalCase {
  const char* name;
  FieldTarget target;
  void (GoalRatingTest::*setUp)();  // the goal's thing on or beside x = 0-2
};

class GoalRatingTest : public MatchTest, public ::testing::WithParamInterface<GoalCase> {
 public:
  void BombInTheRun() {  // which takes its neighbour with it
    Chip& bomb = *At(0, 0);
    bomb.powerId = 1;
    bomb.object().Add<RightBlast>();
  }
  void JellyUnderTheRun() { CellAt(1, 0).jelly = &Under<Jelly>(1, 0, "Jelly_"); }
  void CrateBesideTheRun() { Blocker<StandingBlock>(1, 1); }
  void RedStillWanted() { session->state.countOfEachTargetCount = {5, 0, 0, 0, 0, 0}; }
  void SugarAboveTheRun() {  // and an exit below it
    Chip& sugar = *At(0, 1);
    sugar.chipType = "SugarChip";
    sugar.id = -1;
    CellAt(0, 0).sugarDropCell = true;
  }
  void WoodUnderTheRun() { CellAt(1, 0).wood = &Under<WoodBlock>(1, 0, "Wood_Block_"); }
  void GoldUnderTheRun() { CellAt(0, 0).weedGold = &Under<WeedGold>(0, 0, "WeedGold_"); }
  void WeedBesideTheRun() { Blocker<Weed>(1, 1); }
  void ChestBesideTheRun() { Blocker<Chest>(1, 1); }

 protected:
  template <class T>
  T& Under(int x, int y, const char* name) {
    return Scene::Create(name + std::to_string(x) + "x" + std::to_string(y), &CellAt(x, y).object()).Add<T>();
  }
  // A blocker of that kind standing in the cell (the chip there left out).
  template <class T>
  T& Blocker(int x, int y) {
    Chip* chip = At(x, y);
    chip->ParentRemove();
    Scene::Destroy(&chip->object());
    T& b = Under<T>(x, y, "Blocker_");
    b.cell = &CellAt(x, y);
    CellAt(x, y).block = &b;
    return b;
  }
  int Rated(int fromX, int toX) {
    const std::vector<Move> moves = session->moves.FindMoves();
    auto m = std::ranges::find_if(moves, [&](const auto& move) {
      return move.fromX == fromX && move.toX == toX && move.fromY == 0 && move.toY == 0;
    });
    EXPECT_NE(m, moves.end()) << fromX << ">" << toX;
    return m == moves.end() ? -1 : m->goalValue;
  }
};

TEST_P(GoalRatingTest, TheGoalsMoveRatesAboveAPlainMatchOfTheSameSize) {
  const GoalCase& c = GetParam();
  Board({"GBYPOGBYP", "RRGRBOOBO"});
  level.target = c.target;
  (this->*c.setUp)();
  const int goal = Rated(2, 3);
  const int plain = Rated(7, 8);
  EXPECT_GT(goal, plain) << "the goal's move " << goal << ", the plain one " << plain;
}

INSTANTIATE_TEST_SUITE_P(Goals, GoalRatingTest,
                         ::testing::Values(GoalCase{"Score", FieldTarget::None, &GoalRatingTest::BombInTheRun},
                                           GoalCase{"Jelly", FieldTarget::Jelly, &GoalRatingTest::JellyUnderTheRun},
                                           GoalCase{"Crates", FieldTarget::Block, &GoalRatingTest::CrateBesideTheRun},
                                           GoalCase{"Colours", FieldTarget::Color, &GoalRatingTest::RedStillWanted},
                                           GoalCase{"Sugar", FieldTarget::SugarDrop, &GoalRatingTest::SugarAboveTheRun},
                                           GoalCase{"Wood", FieldTarget::Wood, &GoalRatingTest::WoodUnderTheRun},
                                           GoalCase{"Gold", FieldTarget::Gold, &GoalRatingTest::GoldUnderTheRun},
                                           GoalCase{"Weed", FieldTarget::Weed, &GoalRatingTest::WeedBesideTheRun},
                                           GoalCase{"Chests", FieldTarget::Chest, &GoalRatingTest::ChestBesideTheRun}),
                         [](const auto& param) { return std::string(param.param.name); });

// Beside a blocker that is not the goal's own, a run is worth less than beside one that is.
TEST_F(GoalRatingTest, TheGoalsOwnBlockerCountsAboveOneInTheWay) {
  Board({"GBYPOGBYP", "RRGRBOOBO"});
  level.target = FieldTarget::Weed;
  Blocker<Weed>(1, 1);
  Blocker<StandingBlock>(6, 1);
  EXPECT_GT(Rated(2, 3), Rated(7, 8));
  level.target = FieldTarget::Chest;
  Chest& full = Blocker<Chest>(0, 1);
  full.chipId = 3;  // holds a chip: in the way, not the goal
  Blocker<Chest>(5, 1);
  EXPECT_LT(Rated(2, 3), Rated(7, 8));
}

}  // namespace
}  // namespace match_test

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blockers/jelly.h"
#include "board/game_utils.h"
#include "match_fixture.h"

namespace match_test {
namespace {

using engine::Scene;

struct AnalyzeCase {
  const char* what;
  std::vector<std::string> rows;
  int x, y;
  const char* cells;  // "" for no match
  int id;
  bool h, v;
  int goalValue;  // every plain chip is worth 2 on a score level without blockers
};

TEST_F(MatchTest, AnalysisOfOneCell) {
  const std::vector<AnalyzeCase> cases{
      {"run of three from its end", {"RRR"}, 0, 0, "0_0 1_0 2_0", 0, true, false, 6},
      {"run of three from its middle: right run, then left", {"RRR"}, 1, 0, "1_0 2_0 0_0", 0, true, false, 6},
      {"run stopped by other colours at both ends", {"GRRRG"}, 1, 0, "1_0 2_0 3_0", 0, true, false, 6},
      {"vertical four: up, then down", {"G", "G", "G", "G"}, 0, 1, "0_1 0_2 0_3 0_0", 1, false, true, 8},
      {"L at its corner", {"B..", "B..", "BBB"}, 0, 0, "0_0 1_0 2_0 0_1 0_2", 2, true, true, 10},
      {"T at its junction", {"YYY", ".Y.", ".Y."}, 1, 2, "1_2 2_2 0_2 1_1 1_0", 3, true, true, 10},
      {"cross at its centre", {".P.", "PPP", ".P."}, 1, 1, "1_1 2_1 0_1 1_2 1_0", 4, true, true, 10},
      {"cross from the end of an arm", {".P.", "PPP", ".P."}, 1, 2, "1_2 1_1 1_0", 4, false, true, 6},
      {"a single chip across adds nothing", {".O.", "OOO"}, 1, 0, "1_0 2_0 0_0", 5, true, false, 6},
      {"square", {"RR", "RR"}, 0, 0, "", 0, false, false, 0},
      {"one each way", {"R.", "RRG"}, 0, 0, "", 0, false, false, 0},
      {"run cut by a missing cell", {"R#RR"}, 2, 0, "", 0, false, false, 0},
      {"run cut by an empty cell", {"R.RR"}, 3, 0, "", 0, false, false, 0},
      {"wildcard inside a run", {"R*R"}, 0, 0, "0_0 1_0 2_0", 0, true, false, 6},
      {"wildcard centre, equal pairs: the lower colour", {"GG*YY"}, 2, 0, "2_0 1_0 0_0", 1, true, false, 6},
      {"wildcard centre: the colour worth more", {"GG*YYY"}, 2, 0, "2_0 3_0 4_0 5_0", 3, true, false, 8},
      {"wildcard between single chips", {"G*Y"}, 1, 0, "", 0, false, false, 0},
      {"two wildcards and a colour", {"**B"}, 0, 0, "0_0 1_0 2_0", 2, true, false, 6},
      {"empty cell", {".RR"}, 0, 0, "", 0, false, false, 0},
  };
  for (const AnalyzeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Board(c.rows);
    std::vector<Chip*> wildcards;
    for (const auto& entry : Cell::all())
      if (Chip* chip = entry.second->GetChip(); chip && chip->id == 10) wildcards.push_back(chip);
    std::optional<Solution> s = Analyse(c.x, c.y);
    EXPECT_EQ(s.has_value(), !std::string(c.cells).empty());
    if (s) {
      EXPECT_EQ(Cells(*s), c.cells);
      EXPECT_EQ(s->count, static_cast<int>(s->chips.size()));
      EXPECT_EQ(s->id, c.id);
      EXPECT_EQ(s->h, c.h);
      EXPECT_EQ(s->v, c.v);
      EXPECT_FALSE(s->q);
      EXPECT_EQ(s->x, c.x);
      EXPECT_EQ(s->y, c.y);
      EXPECT_EQ(s->goalValue, c.goalValue);
    }
    for (const Chip* w : wildcards) EXPECT_EQ(w->id, 10);  // tried colours are put back
    // The solution routine's pass over the whole board finds the same.
    std::vector<Solution> found = session->matches.FindSolutions();
    auto same = std::ranges::find_if(found, [&](const Solution& f) { return f.x == c.x && f.y == c.y; });
    EXPECT_EQ(same != found.end(), s.has_value());
    if (s && same != found.end()) {
      EXPECT_EQ(Cells(*same), Cells(*s));
      EXPECT_EQ(same->id, s->id);
      EXPECT_EQ(same->goalValue, s->goalValue);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(MatchTest, BorderCutsARun) {
  Board({"RRRR"});
  CellAt(1, 0).SetBorder(Side::Right);
  CellAt(2, 0).SetBorder(Side::Left);
  EXPECT_FALSE(Analyse(0, 0));
  EXPECT_FALSE(Analyse(2, 0));
  EXPECT_FALSE(Analyse(3, 0));
}

TEST_F(MatchTest, ChipsThatCannotMatchStopARunOrHaveNone) {
  Board({"RRRR"});
  At(2, 0)->move = true;  // still travelling
  EXPECT_FALSE(Analyse(0, 0));
  EXPECT_FALSE(Analyse(2, 0));
  At(2, 0)->move = false;
  At(2, 0)->destroying = true;
  EXPECT_FALSE(Analyse(3, 0));
  At(2, 0)->destroying = false;
  At(0, 0)->id = -1;
  EXPECT_FALSE(Analyse(0, 0));
  std::optional<Solution> s = Analyse(1, 0);
  ASSERT_TRUE(s);
  EXPECT_EQ(Cells(*s), "1_0 2_0 3_0");
}

TEST_F(MatchTest, GoalValueOfAChipByGoal) {
  // The red chip at (1, 1) lies on jelly with blockers above and to its left.
  struct Case {
    FieldTarget target;
    int redToCollect;
    int goalValue;
  };
  const std::vector<Case> cases{
      {FieldTarget::None, 0, 1 + 1 + 20},   {FieldTarget::Jelly, 0, 1 + 100 + 10}, {FieldTarget::Block, 0, 1 + 20},
      {FieldTarget::Color, 2, 1 + 10},      {FieldTarget::Color, 0, 1},          {FieldTarget::SugarDrop, 0, 1},
      // No wood, gold, weed or chest here; the blockers beside stand in the way of the goal.
      {FieldTarget::Wood, 0, 1 + 10},       {FieldTarget::Gold, 0, 1 + 10},      {FieldTarget::Weed, 0, 1 + 10},
      {FieldTarget::Chest, 0, 1 + 10},
  };
  Board({"GGG", "GRG", "GGG"});
  Block(1, 2);
  Block(0, 1);
  Jelly& jelly = Scene::Create("Jelly_1x1").Add<Jelly>();
  CellAt(1, 1).jelly = &jelly;
  for (const Case& c : cases) {
    level.target = c.target;
    session->state.countOfEachTargetCount = {c.redToCollect, 0, 0, 0, 0, 0};
    EXPECT_EQ(At(1, 1)->GoalValue(), c.goalValue) << static_cast<int>(c.target) << " " << c.redToCollect;
  }
  level.target = FieldTarget::Jelly;
  EXPECT_EQ(At(2, 0)->GoalValue(), 1);  // no jelly, no blocker next to it
}

TEST_F(MatchTest, GoalValueCountsWhatABlastTakes) {
  Board({"RG", "GR"});
  Chip& bomb = *At(0, 0);
  bomb.powerId = 1;
  bomb.object().Add<RightBlast>();
  Block(0, 1);
  level.target = FieldTarget::None;
  // The bomb's own kind and its blocked neighbour, then the plain chip it takes along.
  EXPECT_EQ(bomb.GoalValue(), 1 + (7 + 10) + (1 + 0));
  level.target = FieldTarget::Block;
  EXPECT_EQ(bomb.GoalValue(), 1 + 10 + 0);
}

TEST_F(MatchTest, GoalValueOfSugarAboveAChip) {
  // Falling down: sugar above the red chip at (0, 1), an empty cell above them.
  Board({".", "S", "S", "R", "R"});
  level.target = FieldTarget::SugarDrop;
  EXPECT_EQ(At(0, 1)->GoalValue(), 1 + 20);
  EXPECT_EQ(At(0, 3)->GoalValue(), 1);  // sugar itself is not counted
  CellAt(0, 0).sugarDropCell = true;         // the stream leads to an exit
  EXPECT_EQ(At(0, 1)->GoalValue(), 1 + 20 + 100);
  EXPECT_EQ(At(0, 0)->GoalValue(), 1 + 20 + 100);
}

// After a pass that found nothing the next one looks again only where a chip changed; what
// it finds is what a whole pass would find.
TEST_F(MatchTest, APassAfterOneThatFoundNothingFindsTheMatchesMadeSince) {
  Board({"RGBY", "GBYR", "RRGR"});
  ASSERT_TRUE(session->matches.FindSolutions().empty());
  EXPECT_TRUE(session->matches.FindSolutions().empty()) << "nothing changed";

  At(2, 0)->id = 0;  // the bottom row: R R R R
  At(2, 0)->StateChanged();
  std::vector<Solution> found = session->matches.FindSolutions();
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(Cells(found[0]), "0_0 1_0 2_0 3_0");
}

TEST_F(MatchTest, APassAfterOneThatFoundNothingLooksAlongEveryLineThatChanged) {
  Board({"RGB", "GGY", "BRG"});
  At(2, 0)->move = true;
  At(2, 0)->StateChanged();
  ASSERT_TRUE(session->matches.FindSolutions().empty());
  At(2, 0)->id = 5;
  At(0, 2)->id = 1;  // the left column: G G B
  At(0, 2)->StateChanged();
  EXPECT_TRUE(session->matches.FindSolutions().empty());
  At(0, 0)->id = 1;  // G G G
  At(0, 0)->StateChanged();
  std::vector<Solution> found = session->matches.FindSolutions();
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(Cells(found[0]), "0_0 0_1 0_2");
  At(2, 0)->move = false;  // O lands between G and nothing
  At(2, 0)->StateChanged();
  EXPECT_EQ(session->matches.FindSolutions().size(), 3u) << "the ones found last time are found again";
}

TEST_F(MatchTest, FindSolutionsAsksEveryCellInTheScenesOrder) {
  Board({"RRR", "GBY", "RRR"});
  level.target = FieldTarget::None;
  std::vector<Solution> found = session->matches.FindSolutions();
  std::vector<std::string> centres;
  for (const Solution& s : found) centres.push_back(std::to_string(s.x) + "_" + std::to_string(s.y));
  EXPECT_EQ(centres, (std::vector<std::string>{"0_0", "0_2", "1_0", "1_2", "2_0", "2_2"}));
}

}  // namespace
}  // namespace match_test

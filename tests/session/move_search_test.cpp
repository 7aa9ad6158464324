/*
 * Tests the search for moves that the player could make. FindMoves tries swaps of neighbouring
 * cells on the real board, keeps those that yield a match or mix two pieces, and undoes each
 * trial, so a text snapshot of the board is compared before and after. TrialSwap and ParentRemove,
 * which keep cells, chips and the colour grid in step, are then tested on their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/field.h"
#include "match_fixture.h"
#include "pieces/bomb_mix_effect.h"

namespace match_test {
namespace {

// A piece kind set on the chip of a cell: its chipType and powerId.
struct Piece {
  int x, y;
  const char* chipType;
  int powerId;
};

struct MovesCase {
  const char* what;
  std::vector<std::string> rows;
  std::vector<Piece> pieces;
  std::function<void(Field&)> edit;  // blocker codes, borders
  // Changes what a match is worth: the same swap rates 6 for None and 3 for Wood.
  FieldTarget target;
  // Each move "from>to:goalValue@centre*count", "@-" without a solution, in list order.
  std::vector<std::string> moves;
};

class MoveSearchTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    BombMixEffect::Initialize();
  }

  // For example, 2_0>3_0:6@2_0*3 is the swap of (2, 0) with (3, 0), rated 6, whose match of three
  // is centred on (2, 0).
  static std::string Describe(const Move& m) {
    std::string out = std::to_string(m.fromX) + "_" + std::to_string(m.fromY) + ">" + std::to_string(m.toX) + "_" +
                      std::to_string(m.toY) + ":" + std::to_string(m.goalValue) + "@";
    if (!m.solution) return out + "-";
    return out + std::to_string(m.solution->x) + "_" + std::to_string(m.solution->y) + "*" +
           std::to_string(m.solution->count);
  }
  // The board as text, to see that the search left it as it was.
  std::string Snapshot() {
    std::string out;
    for (const auto& [key, cell] : Cell::all()) {
      const Chip* c = cell->GetChip();
      // A ! marks a chip that names another cell as its own, and the number after the slash is the
      // colour grid's entry, so a swap undone only halfway shows in one of the three.
      out += key + "=" + (c ? std::to_string(c->id) + (c->cell() == cell.get() ? "" : "!") : "-") + "/" +
             std::to_string(Mirror(cell->x, cell->y)) + " ";
    }
    return out;
  }
};

TEST_F(MoveSearchTest, RatesEverySwapThatMakesAMatchOrMixes) {
  auto border = [](Field& f) {
    // The field and the cell each hold the border, so it is set in both.
    f.bordersV(2, 0) = true;
    Cell::GetCell(2, 0)->SetBorder(Side::Right);
  };
  // The rating adds up the matches at both swapped cells, two per chip for None, while the
  // reported solution is the better one. Swapping (1, 0) with (1, 1) in GRGG over RGRO gives four
  // greens and three reds: 8 + 6 = 14, reported as the four at (1, 1).
  const std::vector<MovesCase> cases{
      {"one swap across", {"RRGR"}, {}, nullptr, FieldTarget::None, {"2_0>3_0:6@2_0*3"}},
      {"one swap up", {"R", "G", "R", "R"}, {}, nullptr, FieldTarget::None, {"0_2>0_3:6@0_2*3"}},
      {"both cells match: the first cell's match among equals",
       {"GRG", "RGR"},
       {},
       nullptr,
       FieldTarget::None,
       {"1_0>1_1:12@1_0*3"}},
      {"the better of the two matches",
       {"GRGG", "RGRO"},
       {},
       nullptr,
       FieldTarget::None,
       {"0_1>1_1:6@1_1*3", "1_0>1_1:14@1_1*4"}},
      {"across pairs first, each by x then y",
       {"RRGR", "GGRG"},
       {},
       nullptr,
       FieldTarget::None,
       {"2_0>3_0:6@2_0*3", "2_1>3_1:6@2_1*3", "2_0>2_1:16@2_0*4"}},
      {"potential by the goal", {"RRGR"}, {}, nullptr, FieldTarget::Wood, {"2_0>3_0:3@2_0*3"}},
      {"a border cuts the swap", {"RRGR"}, {}, border, FieldTarget::None, {}},
      {"a blocker's cell never swaps", {"RRGR"}, {}, [](Field& f) { f.blocks(3, 0) = 1; }, FieldTarget::None, {}},
      {"a stone never swaps", {"RRGR"}, {{3, 0, "Block", 0}}, nullptr, FieldTarget::None, {}},
      {"two pieces that mix, no match",
       {"RG"},
       {{0, 0, "CrossBomb", 2}, {1, 0, "SimpleBomb", 1}},
       nullptr,
       FieldTarget::None,
       {"0_0>1_0:100@-"}},
      {"two special pieces that do not mix: the swap would send them back", {"RG"},
       {{0, 0, "CrossBomb", 2}, {1, 0, "Ladybird", 5}}, nullptr, FieldTarget::None, {}},
      {"a sugar chip and a bomb neither match nor mix", {"RG"}, {{0, 0, "SugarChip", 0}, {1, 0, "SimpleBomb", 1}},
       nullptr, FieldTarget::None, {}},
      {"a plain chip and a colour bomb mix", {"RG"}, {{1, 0, "ColorBomb", 3}}, nullptr, FieldTarget::None,
       {"0_0>1_0:100@-"}},
      {"a plain chip and a line bomb do not", {"RG"}, {{1, 0, "CrossBomb", 2}}, nullptr, FieldTarget::None, {}},
      {"same colours never swap", {"RR", "RR"}, {}, nullptr, FieldTarget::None, {}},
  };
  for (const MovesCase& c : cases) {
    SCOPED_TRACE(c.what);
    Board(c.rows);
    level.target = c.target;
    for (const Piece& p : c.pieces) {
      At(p.x, p.y)->chipType = p.chipType;
      At(p.x, p.y)->powerId = p.powerId;
    }
    // Edits come after the board, since the border needs its cells, and before the snapshot.
    if (c.edit) c.edit(*fieldAssistant->field);
    const std::string before = Snapshot();
    std::vector<std::string> got;
    for (const Move& m : session->moves.FindMoves()) got.push_back(Describe(m));
    EXPECT_EQ(got, c.moves);
    EXPECT_EQ(Snapshot(), before) << "every trial swap was undone";
    TearDown();
    SetUp();
  }
}

TEST_F(MoveSearchTest, NothingWithoutALevelOrWithTheBoardBuilderOff) {
  Board({"RRGR"});
  // Shows that the board does have a move, so the empty results below come from what is switched
  // off.
  ASSERT_EQ(session->moves.FindMoves().size(), 1u);
  fieldAssistant->object().SetActive(false);
  EXPECT_TRUE(session->moves.FindMoves().empty());
  fieldAssistant->object().SetActive(true);
  LevelProfile::main() = nullptr;
  EXPECT_TRUE(session->moves.FindMoves().empty());
}

TEST_F(MoveSearchTest, TheTrialSwapExchangesOwnersAndASecondUndoesIt) {
  Board({"RG."});
  Chip* red = At(0, 0);
  Chip* green = At(1, 0);
  Move m;
  // The other coordinates keep their defaults, which makes this (0, 0) to (1, 0).
  m.toX = 1;
  session->moves.TrialSwap(m);
  EXPECT_EQ(At(0, 0), green);
  EXPECT_EQ(green->cell(), &CellAt(0, 0));
  EXPECT_EQ(Mirror(0, 0), 1);
  EXPECT_EQ(Mirror(1, 0), 0);
  session->moves.TrialSwap(m);
  EXPECT_EQ(At(0, 0), red);
  EXPECT_EQ(red->cell(), &CellAt(0, 0));

  m.fromX = 1;
  m.toX = 2;  // the empty cell
  session->moves.TrialSwap(m);
  EXPECT_EQ(At(1, 0), green);
  EXPECT_EQ(At(2, 0), nullptr);
}

TEST_F(MoveSearchTest, AChipThatLeavesItsCellLeavesItEmptyForTheSearch) {
  Board({"RGG"});
  ASSERT_EQ(Mirror(0, 0), 0);
  // A leftover value that leaving the cell has to clear.
  fieldAssistant->field->powerUps(0, 0) = 2;
  At(0, 0)->ParentRemove();
  EXPECT_EQ(At(0, 0), nullptr);
  EXPECT_EQ(Mirror(0, 0), -1) << "the colour grid forgets the chip";
  EXPECT_EQ(fieldAssistant->field->powerUps(0, 0), 0);
  // A chip whose cell has taken another one already leaves that one where it is.
  Chip* green = At(1, 0);
  CellAt(0, 0).SetChip(green);
  Chip& stray = *At(2, 0);
  // The stray chip points at a cell that already holds the green one, so its leaving must not
  // empty that cell or its grid entry.
  stray.parentCell = CellAt(0, 0).chipHolder;
  stray.ParentRemove();
  EXPECT_EQ(At(0, 0), green);
  EXPECT_EQ(Mirror(0, 0), 1);
}

}  // namespace
}  // namespace match_test

// The board check on a small healthy board, then with each rule broken on purpose the way
// a bookkeeping fault would break it: behind SetChip's back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../board/board_fixture.h"
#include "board/match_board.h"
#include "session/board_invariants.h"

namespace {

using board_test::BoardTest;

// Declared ahead because Breakage takes the fixture by reference while the fixture needs Breakage
// complete as its parameter type.
class BoardInvariantsTest;

struct Breakage {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::function<void(BoardInvariantsTest&)> breakIt;
  // Passed to the check as its claim that nothing is moving; the test does not measure it.
  bool still;
  const char* found;  // part of the line; empty: the board is sound
};

// The members are public because the lambdas in the table are not part of the class and reach in
// from outside.
class BoardInvariantsTest : public BoardTest, public ::testing::WithParamInterface<Breakage> {
 public:
  using BoardTest::CellAt;
  using BoardTest::fieldAssistant;
  using BoardTest::NewChip;
  using BoardTest::session;
  static void Step() { Frames(1); }

  // Every cell of a 3 x 3 board holds a chip, colours 0..5 in turn.
  void SetUp() override {
    BoardTest::SetUp();
    Build(3, 3);
    // Columns get 0 1 2, then 3 4 5, then 0 1 2 again, so no two neighbours share a colour. The
    // ids in the expected lines follow from this: cell (1, 2) holds (1 * 3 + 2) % 6 = 5.
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y) Put(x, y, (x * 3 + y) % 6);
    Frames(1);
  }

  // Gives the holder's raw chip field, so a case can change ownership without SetChip updating the
  // chip or the mirror.
  ChipHolder& Holder(int x, int y) { return *CellAt(x, y).chipHolder.get(); }
  // Dereferences without a test, so the cell must still hold a chip when this is called.
  Chip& ChipAt(int x, int y) { return *CellAt(x, y).GetChip(); }
};

TEST_P(BoardInvariantsTest, FindsTheBrokenRule) {
  const Breakage& b = GetParam();
  // Stops here if the untouched board already fails, so that a line found later comes from the
  // breakage.
  ASSERT_EQ(CheckBoardInvariants(true), "") << "the board starts sound";
  b.breakIt(*this);
  const std::string line = CheckBoardInvariants(b.still);
  // An empty text is found in any string, so a sound case has to compare the whole line instead.
  if (*b.found == '\0') {
    EXPECT_EQ(line, "");
  } else {
    EXPECT_NE(line.find(b.found), std::string::npos) << line;
  }
}

// GoogleTest builds a new fixture for each row, so damage from one case never reaches the next.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardInvariantsTest,
    ::testing::Values(
        Breakage{"Sound", [](BoardInvariantsTest&) {}, true, ""},
        Breakage{"OwnedByTwoCells",
                 [](BoardInvariantsTest& u) {
                   // Cell (0, 0) keeps its chip as well, so two holders now point at one chip.
                   u.Holder(1, 1).chip = &u.ChipAt(0, 0);
                 },
                 false, "is owned by cell (0, 0) and cell (1, 1)"},
        Breakage{"ParentCellElsewhere",
                 [](BoardInvariantsTest& u) {
                   u.ChipAt(0, 1).parentCell = &u.Holder(2, 2);
                 },
                 false, "cell (0, 1) owns chip \"Chip_1\" (id 1), whose parentCell is cell (2, 2)"},
        Breakage{"ParentCellNone",
                 [](BoardInvariantsTest& u) {
                   u.ChipAt(2, 0).parentCell = nullptr;
                 },
                 false, "whose parentCell is none"},
        Breakage{"HolderLetGoBehindTheChipsBack",
                 [](BoardInvariantsTest& u) {
                   u.Holder(0, 2).chip = nullptr;
                   // The mirror is emptied along with the holder, leaving the chip's own
                   // parentCell as the link that disagrees.
                   u.fieldAssistant->field->chips(0, 2) = -1;
                 },
                 false, "chip \"Chip_2\" (id 2) names cell (0, 2) as its parentCell, which does not own it"},
        Breakage{"MirrorDisagrees",
                 [](BoardInvariantsTest& u) {
                   u.fieldAssistant->field->chips(1, 2) = 0;
                 },
                 false, "Field.chips at cell (1, 2) is 0 but its holder has chip \"Chip_5\" (id 5)"},
        Breakage{"MirrorShowsAChipInAnEmptyCell",
                 [](BoardInvariantsTest& u) {
                   // Emptied the regular way first, so the 3 written next is the only false entry.
                   u.CellAt(2, 2).SetChip(nullptr);
                   u.fieldAssistant->field->chips(2, 2) = 3;
                 },
                 false, "Field.chips at cell (2, 2) is 3 but its holder has no chip"},
        Breakage{"NegativeAnimate", [](BoardInvariantsTest& u) { u.session->state.animate = -1; },
                 false, "session: animate is -1"},
        Breakage{"OwnsARemovedChip",
                 [](BoardInvariantsTest& u) {
                   Chip& stray = u.NewChip(4, {9, 9});
                   u.Holder(1, 0).chip = &stray;  // the stray never learns its cell, so its removal leaves the handle
                   engine::Scene::Destroy(&stray.object());
                   u.session->state.isPlaying = false;  // no gravity into the cell that looks empty
                   // The frame carries the removal through; without it the chip would still be on
                   // its way out, which is the next case.
                   BoardInvariantsTest::Step();
                 },
                 false, "cell (1, 0) owns a removed chip"},
        Breakage{"OwnsAChipBeingRemoved",
                 [](BoardInvariantsTest& u) {
                   engine::Scene::Destroy(&u.ChipAt(2, 1).object());
                 },
                 false, "cell (2, 1) owns chip \"Chip_1\" (id 1), which is being removed"},
        Breakage{"ChipWithoutACellWhileMoving",
                 [](BoardInvariantsTest& u) {
                   // Parenting to the cell folder is what puts the chip on the board. With no cell
                   // it is accepted here, since the board is not claimed to be still.
                   u.NewChip(3, {1, 4}).transform().SetParent(Cell::folder().get());
                 },
                 false, ""},
        Breakage{"ChipWithoutACellOnAStillBoard",
                 [](BoardInvariantsTest& u) {
                   // The same stray chip as in the case before, but on a board claimed to be still
                   // it breaks the rule.
                   u.NewChip(3, {1, 4}).transform().SetParent(Cell::folder().get());
                 },
                 true, "chip \"Chip_3\" (id 3) has no cell on a still board"},
        Breakage{"ChipsOffTheBoardDoNotCount",
                 [](BoardInvariantsTest& u) { u.NewChip(3, {1, 4}); }, true, ""},
        Breakage{"ChipStateChangedUnmarked",
                 [](BoardInvariantsTest& u) {
                   MatchBoard::Current();  // the match board has looked
                   // Written directly with no StateChanged call, so what the match board read a
                   // moment ago is out of date.
                   u.ChipAt(1, 1).move = true;
                 },
                 false, "cell (1, 1) changed without a mark"},
        Breakage{"CellClosedUnmarked",
                 [](BoardInvariantsTest& u) {
                   u.CellAt(2, 2).SetChip(nullptr);
                   // Looks after the chip is gone, so that the gravity change alone is left
                   // unmarked.
                   MatchBoard::Current();
                   u.CellAt(2, 2).gravity = false;  // not through SetGravity
                 },
                 false, "cell (2, 2) changed without a mark"},
        Breakage{"ChipStateChangedAndMarked",
                 [](BoardInvariantsTest& u) {
                   MatchBoard::Current();
                   u.ChipAt(1, 1).move = true;
                   // Must follow the write: this mark is the only difference from the failing case
                   // with the same change.
                   u.ChipAt(1, 1).StateChanged();
                 },
                 false, ""}),
    [](const ::testing::TestParamInfo<Breakage>& p) { return std::string(p.param.name); });

// Runs on the base fixture, so the 3 x 3 board is never built.
TEST_F(BoardTest, NoBoardNothingToCheck) {
  EXPECT_EQ(CheckBoardInvariants(true), "");
  session->state.animate = -1;
  EXPECT_EQ(CheckBoardInvariants(true), "session: animate is -1") << "the session's counts are checked anyway";
}

}  // namespace

// A cell whose blocker has gone plays like any other: the move search (behind the hint and
// the shuffle) sees the swaps through it. Each case builds one row from a record, with
// colours A A B A and the blocker at x = 2, so the only move once the blocker is gone swaps
// (2, 0) with (3, 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "blockers/weed.h"
#include "cell_blockers_fixture.h"
#include "engine/random.h"

namespace blockers_test {
namespace {

struct FreedCase {
  const char* name;
  int code;  // the record's blocker code at (2, 0); a branch wraps the record's chip
};

class FreedCellTest : public CellBlockersTest, public ::testing::WithParamInterface<FreedCase> {
 protected:
  void BuildRow(int code) {
    level.width = 4;
    level.height = 1;
    level.chipCount = 4;
    const int labels[] = {1, 1, 2, 1};
    for (int x = 0; x < 4; ++x) {
      level.SetGenerator(x, 0, false);
      level.SetChip(x, 0, x == 2 && code != 5 ? 0 : labels[x]);
    }
    level.SetBlock(2, 0, code);
    fieldAssistant->CreateField();
    session->state.isPlaying = true;
  }
  int Colour(int x) const { return Cell::GetCell(x, 0)->GetChip()->id; }
  // Frames until the cell names no blocker and every piece has settled.
  void UntilFree(int x) {
    for (int i = 0; i < 200 && CellAt(x, 0).block; ++i) Frames(1);
    Frames(30);
  }
  bool MoveThroughTheCell() {
    const std::vector<Move> moves = session->moves.FindMoves();
    return std::ranges::any_of(moves, [](const Move& m) {
      return m.fromX == 2 && m.fromY == 0 && m.toX == 3 && m.toY == 0;
    });
  }
};

TEST_P(FreedCellTest, TheMoveThroughTheCellIsFoundAndNoShuffleComes) {
  const FreedCase& c = GetParam();
  engine::Random::Seed(7);
  BuildRow(c.code);
  const int a = Colour(0);
  ASSERT_EQ(Colour(1), a);
  ASSERT_FALSE(MoveThroughTheCell()) << "the blocker stands";

  if (auto* chest = dynamic_cast<Chest*>(CellAt(2, 0).block.get())) chest->chipId = (a + 1) % 6 + 1;
  NextEvent();
  Hit(2, 0);
  UntilFree(2);
  if (auto* stone = CellAt(2, 0).GetChip(); stone && stone->chipType == "Block") {
    NextEvent();
    stone->DestroyChip();  // the crate's stone, hit in turn
    Frames(60);
  }
  if (!CellAt(2, 0).GetChip()) {
    // What a fall from above would bring into the open cell.
    Chip& fallen = Put(2, 0, (a + 1) % 6);
    fallen.move = false;
  }
  ASSERT_NE(Colour(2), a);
  EXPECT_TRUE(MoveThroughTheCell()) << "the hint's and the shuffle's search sees the open cell";

  const int generation = session->state.eventCount;
  session->StartRoutine(session->shuffle.Run(false));
  Frames(5);
  EXPECT_FALSE(session->state.isShuffle);
  EXPECT_EQ(session->state.eventCount, generation) << "a board with a move is not shuffled";
  EXPECT_EQ(fieldAssistant->field->blocks(2, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Blockers, FreedCellTest,
                         ::testing::Values(FreedCase{"Branch", 5}, FreedCase{"Chest", 6}, FreedCase{"Crate", 1},
                                           FreedCase{"Weed", 4}),
                         [](const auto& param) { return std::string(param.param.name); });

// Weed that grows over a cell closes it to the move search as a placed one does.
TEST_F(CellBlockersTest, GrownWeedClosesItsCellToTheMoveSearch) {
  level.width = 4;
  level.height = 1;
  level.chipCount = 4;
  const int labels[] = {1, 1, 2, 1};
  for (int x = 0; x < 4; ++x) {
    level.SetGenerator(x, 0, false);
    level.SetChip(x, 0, labels[x]);
  }
  level.SetChip(0, 0, 0);
  level.SetBlock(0, 0, 4);
  fieldAssistant->CreateField();
  session->state.isPlaying = true;
  Frames(30);
  Weed::seed() = 1;
  Weed::Grow();
  ASSERT_NE(CellAt(1, 0).block.get(), nullptr) << "the only cell next to the weed";
  EXPECT_EQ(fieldAssistant->field->blocks(1, 0), 4);
}

}  // namespace
}  // namespace blockers_test

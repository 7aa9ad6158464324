/*
 * Runs a cross bomb's wave along its row, its column or both, and checks which cells it reaches,
 * when, and for what score. BombOnBoard builds a full board around one bomb, DestroyChip on the
 * bomb's chip starts the wave, and Hit reads the board back in the layout the expected tables use.
 * The bomb holds a share of matching from the start of the wave until its tail ends, so the tests
 * use that count to tell when it is at work.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board_check.h"
#include "pieces/cross_bomb.h"
#include "pieces/simple_chip.h"
#include "pieces_fixture.h"

namespace pieces_test {
namespace {

using engine::Ref;

class CrossBombTest : public PiecesTest {
 protected:
  CrossBomb& BombOnBoard(int w, int h, int bx, int by, bool horizontal, bool vertical) {
    Build(w, h);
    CrossBomb& bomb = Place<CrossBomb>(bx, by, 0);
    bomb.h = horizontal;
    bomb.v = vertical;
    // The colours run from 1 to 3, never the bomb's 0, and differ between neighbours: (0, 0) gets
    // 1, (1, 0) gets 2 and (0, 1) gets 3. No ready match can therefore clear a cell that the wave
    // did not reach.
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y)
        if (x != bx || y != by) Place<SimpleChip>(x, y, 1 + (x + 2 * y) % 3);
    Frames(1);
    return bomb;
  }
  // Reads from the top row down, so on a 5 x 3 board cell (1, 1) is entry 6. A chip still on its
  // way out counts as hit, as does an empty cell.
  std::vector<bool> Hit(int w, int h) {
    std::vector<bool> out;
    for (int y = h - 1; y >= 0; --y)
      for (int x = 0; x < w; ++x) {
        Chip* c = CellAt(x, y).GetChip();
        out.push_back(!c || c->destroying);
      }
    return out;
  }
};

struct WaveCase {
  const char* name;
  bool h, v;
  int bx, by;
  std::vector<bool> hit;  // 5 x 3, top row first
};

class CrossBombWaveTest : public CrossBombTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(CrossBombWaveTest, TheWaveTakesItsLinesOnly) {
  const WaveCase& c = GetParam();
  CrossBomb& bomb = BombOnBoard(5, 3, c.bx, c.by, c.h, c.v);
  Ref<engine::Object> handle = &bomb.object();
  bomb.chip->DestroyChip();
  EXPECT_EQ(matching(), 1);
  Seconds(0.3f);
  EXPECT_EQ(Hit(5, 3), c.hit);
  int lines = 0;
  for (bool b : c.hit) lines += b;
  // The bomb's own cell is marked as hit but scores nothing: "Both" marks 7 cells and scores 6 * 9
  // = 54.
  EXPECT_EQ(session->state.score, (lines - 1) * 9);
  Seconds(0.2f);
  EXPECT_FALSE(handle);
  EXPECT_EQ(matching(), 0);
  EXPECT_TRUE(BoardIsConsistent(true));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrossBombWaveTest,
    ::testing::Values(WaveCase{"Across", true, false, 1, 1, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
                      WaveCase{"Down", false, true, 1, 1, {0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}},
                      WaveCase{"Both", true, true, 4, 0, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

// From column 0 of a board 9 wide: a cell every 0.02 s to the right, then one more step
// that finds both ends outside, then 0.1 s.
TEST_F(CrossBombTest, WaveRunsCellByCellAndEndsAfterTheLastStep) {
  CrossBomb& bomb = BombOnBoard(9, 1, 0, 0, true, false);
  bomb.chip->DestroyChip();
  // Holds the first frame on which each column was seen hit; -1 means not yet, which keeps later
  // frames from overwriting it.
  std::vector<int> frameOf(9, -1);
  int frames = 0;
  while (matching() > 0 && frames < 100) {
    Frames(1);
    ++frames;
    for (int x = 1; x < 9; ++x) {
      Chip* c = CellAt(x, 0).GetChip();
      if (frameOf[static_cast<size_t>(x)] < 0 && (!c || c->destroying)) frameOf[static_cast<size_t>(x)] = frames;
    }
  }
  // One wave step lasts as long as one frame, 0.02 s, so neighbours fall exactly one frame apart.
  // Column 0 is the bomb, so the first pair to compare is 1 and 2.
  for (int x = 2; x < 9; ++x) EXPECT_EQ(frameOf[static_cast<size_t>(x)], frameOf[static_cast<size_t>(x) - 1] + 1) << x;
  EXPECT_LE(frameOf[1], 2);
  // Nine steps of 0.02 s and the 0.1 s tail.
  EXPECT_NEAR(frames * 0.02f, 9 * CrossBomb::step + CrossBomb::tail, 0.05f);
}

TEST_F(CrossBombTest, TheWavePassesHolesAndBlockedCells) {
  Build(6, 1);
  CrossBomb& bomb = Place<CrossBomb>(0, 0, 0);
  bomb.h = true;
  for (int x = 1; x < 6; ++x) Place<SimpleChip>(x, 0, 1);
  // A hole in column 2.
  Chip* gone = CellAt(2, 0).GetChip();
  engine::Scene::Destroy(&gone->object());
  engine::Scene::Destroy(&CellAt(2, 0).object());
  Cell::all().Set(CellMap::Key(2, 0), nullptr);
  Frames(1);
  Cell::Initialize();
  bomb.chip->DestroyChip();
  Seconds(0.3f);
  // Columns 3 to 5 lie beyond the hole, so they empty only if the wave goes on past a missing
  // cell.
  for (int x : {1, 3, 4, 5}) EXPECT_EQ(CellAt(x, 0).GetChip(), nullptr) << x;
}

TEST_F(CrossBombTest, ASetOffBombThatIsStillTravellingWaitsUntilItLands) {
  CrossBomb& bomb = BombOnBoard(3, 3, 1, 1, true, true);
  bomb.chip->move = true;
  session->state.isPlaying = false;  // nothing moves, so it never arrives
  bomb.chip->DestroyChip();
  Seconds(0.2f);
  // A bomb that is waiting to land takes no share of matching, so it does not hold up the board.
  EXPECT_EQ(matching(), 0);
  ASSERT_NE(CellAt(0, 1).GetChip(), nullptr);
  EXPECT_FALSE(CellAt(0, 1).GetChip()->destroying);
  session->state.isPlaying = true;
  Seconds(0.05f);
  Chip* left = CellAt(0, 1).GetChip();
  EXPECT_TRUE(!left || left->destroying);
}

TEST_F(CrossBombTest, DangerListCountsItsWholeColumnButOnlyItsColourInItsRow) {
  Build(3, 3);
  CrossBomb& bomb = Place<CrossBomb>(1, 1, 2);
  bomb.chip->powerId = 2;
  Place<SimpleChip>(0, 1, 2);  // same colour across
  Place<SimpleChip>(2, 1, 0);  // other colour across
  Place<SimpleChip>(1, 0, 0);  // any colour down
  Place<SimpleChip>(1, 2, 5);
  Place<SimpleChip>(0, 0, 2);  // off both lines
  ChipList list;
  bomb.GetDangeredChips(list);
  // The bomb itself, (0, 1) in its row, and (1, 0) and (1, 2) in its column.
  EXPECT_EQ(list.size(), 4u);
  for (const auto& c : list) EXPECT_NE(c.get(), CellAt(2, 1).GetChip());
}

}  // namespace
}  // namespace pieces_test

/*
 * Sets off simple bombs on small boards and follows their two blasts through the bomb's level,
 * which reads 0 after the first and -1 once the second has begun. The first blast comes after a
 * fuse; the second waits for the board to be still, unless another hit brings it on. Several tests
 * hold the board unsettled by marking a distant chip as moving, which keeps the bomb between its
 * blasts for as long as they need.
 */
#include <gtest/gtest.h>

#include "board_check.h"
#include "pieces/simple_bomb.h"
#include "pieces/simple_chip.h"
#include "pieces_fixture.h"

namespace pieces_test {
namespace {

using engine::Ref;

class SimpleBombTest : public PiecesTest {
 protected:
  // Plain chips on every cell but the bomb's, no two neighbours alike.
  SimpleBomb& BombOnBoard(int w, int h, int bx, int by) {
    Build(w, h);
    SimpleBomb& bomb = Place<SimpleBomb>(bx, by, 0);
    // Ids run from 1 to 3, stepping by 1 along x and 2 along y modulo 3, so neighbours differ and
    // none shares the bomb's colour 0.
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y)
        if (x != bx || y != by) Place<SimpleChip>(x, y, 1 + (x + 2 * y) % 3);
    Frames(1);
    return bomb;
  }
  int Empty() const {
    int n = 0;
    for (const auto& e : Cell::all())
      if (!e.second->GetChip()) ++n;
    return n;
  }
};

struct BlastCase {
  const char* name;
  int w, h, bx, by;
  int hit;  // neighbours on the board
};

class SimpleBombBlastTest : public SimpleBombTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(SimpleBombBlastTest, TwoBlastsClearTheRingThenTheBombGoes) {
  const BlastCase& c = GetParam();
  SimpleBomb& bomb = BombOnBoard(c.w, c.h, c.bx, c.by);
  Ref<engine::Object> handle = &bomb.object();
  bomb.chip->DestroyChip();
  EXPECT_EQ(matching(), 0) << "a 0.1 s fuse first";
  Seconds(SimpleBomb::fuse);
  EXPECT_EQ(matching(), 1);
  EXPECT_FALSE(bomb.chip->destroying) << "between its blasts the bomb is a live chip";
  EXPECT_EQ(bomb.level, 0);
  Seconds(SimpleBomb::spread);
  EXPECT_EQ(session->state.score, c.hit * 9) << "0.3 of 30 points per neighbour";

  // The second blast waits for a still board and then takes the bomb too.
  for (int i = 0; i < 100 && handle; ++i) Frames(1);
  EXPECT_FALSE(handle);
  Frames(1);
  // The ring and the bomb's own cell. Nothing falls into the holes because the cells' gravity
  // drivers are off.
  EXPECT_EQ(Empty(), c.hit + 1);
  EXPECT_EQ(matching(), 0);
  EXPECT_EQ(session->state.score, c.hit * 9) << "nothing left around it the second time";
  EXPECT_TRUE(BoardIsConsistent(true));
}

// The corner bomb at (0,0) reaches (1,0), (0,1) and (1,1); the one at (3,1) on the right edge of
// the 4 x 3 board reaches two cells in its own column and three in the next, which makes 5.
INSTANTIATE_TEST_SUITE_P(Cases, SimpleBombBlastTest,
                         ::testing::Values(BlastCase{"Middle", 5, 5, 2, 2, 8}, BlastCase{"Corner", 3, 3, 0, 0, 3},
                                           BlastCase{"Edge", 4, 3, 3, 1, 5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SimpleBombTest, TheSecondBlastWaitsForAStillBoard) {
  SimpleBomb& bomb = BombOnBoard(5, 5, 2, 2);
  Chip& falling = *CellAt(4, 4).GetChip();
  falling.canMove = false;
  falling.move = true;  // still on its way: the board is not still
  // The flags are written directly, so the change has to be announced through StateChanged, here
  // and again when the chip comes to rest.
  falling.StateChanged();
  bomb.chip->DestroyChip();
  Seconds(1.0f);
  EXPECT_EQ(bomb.level, 0);
  EXPECT_EQ(CellAt(2, 2).GetChip(), bomb.chip.get());
  engine::Ref<engine::Object> handle = &bomb.object();
  falling.move = false;
  falling.StateChanged();
  Seconds(SimpleBomb::fuse + SimpleBomb::spread);
  ASSERT_TRUE(handle);
  EXPECT_EQ(bomb.level, -1) << "the second blast";
  Seconds(0.2f);
  EXPECT_FALSE(handle);
}

TEST_F(SimpleBombTest, HitBetweenItsBlastsItGoesAgainAtOnceWhereItNowStands) {
  SimpleBomb& bomb = BombOnBoard(5, 5, 2, 2);
  Chip& falling = *CellAt(0, 4).GetChip();
  falling.canMove = false;
  falling.move = true;  // keeps the board from coming to rest
  falling.StateChanged();
  bomb.chip->DestroyChip();
  Seconds(SimpleBomb::fuse + SimpleBomb::spread + SimpleBomb::afterglow);
  ASSERT_EQ(bomb.level, 0);
  // It fell one cell meanwhile.
  CellAt(2, 1).SetChip(bomb.chip.get());
  // SetChip changes the owner only, so the bomb has to be moved to the cell by hand.
  bomb.transform().SetPosition(CellAt(2, 1).transform().position());
  Place<SimpleChip>(2, 0, 1);
  const int before = session->state.score;
  engine::Ref<engine::Object> handle = &bomb.object();
  bomb.chip->DestroyChip();
  Seconds(SimpleBomb::fuse + SimpleBomb::spread);
  ASSERT_TRUE(handle);
  EXPECT_EQ(bomb.level, -1);
  // The ring round (2,2) covers rows 1 to 3 and misses this cell; the ring round (2,1) covers rows
  // 0 to 2 and takes it, so the blast must have used the new place.
  EXPECT_TRUE(CellAt(2, 0).GetChip()->destroying) << "the cell below its new place";
  EXPECT_GT(session->state.score, before);
}

TEST_F(SimpleBombTest, DangerListTakesItsRingAndEachBombOnce) {
  Build(4, 3);
  SimpleBomb& a = Place<SimpleBomb>(1, 1, 0);
  SimpleBomb& b = Place<SimpleBomb>(2, 1, 0);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y)
      if (!CellAt(x, y).GetChip()) Place<SimpleChip>(x, y, 1);
  // Place sets only the colour id, so the powerId is given by hand; 1 is what a SimpleBomb carries
  // in the shape rules.
  a.chip->powerId = b.chip->powerId = 1;
  ChipList list;
  a.chip->GetDangeredChips(list);
  // The ring of a covers columns 0 to 2 and reaches b, whose own ring adds column 3. Both bombs
  // lie in both rings, yet each is listed once.
  EXPECT_EQ(list.size(), 12u) << "the two rings cover the whole 4 x 3 board";
  EXPECT_EQ(list.front().get(), a.chip.get());
  ChipList again = list;
  EXPECT_EQ(b.GetDangeredChips(again).size(), 12u) << "a list holding the bomb comes back as it was";
}

}  // namespace
}  // namespace pieces_test

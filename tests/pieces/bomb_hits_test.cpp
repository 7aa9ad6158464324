#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/block_interface.h"
#include "pieces/cross_bomb.h"
#include "pieces/simple_bomb.h"
#include "pieces/simple_chip.h"
#include "pieces_fixture.h"

namespace pieces_test {
namespace {

using engine::Scene;

// A blocker that counts its hits.
class CountingBlock : public BlockInterface {
 public:
  int hits = 0;
  void BlockCrush(bool) override { ++hits; }
  bool CanBeCrushedByNearCell() override { return true; }
};

class BombHitsTest : public PiecesTest {
 protected:
  CountingBlock& Blocker(int x, int y) {
    auto& b = Scene::Create("Block", &CellAt(x, y).object()).Add<CountingBlock>();
    b.cell = &CellAt(x, y);
    CellAt(x, y).block = &b;
    return b;
  }
};

// Both bombs hit the jelly and wood under their own cell and the blockers beside it; the
// blast then hits the blockers in the cells it reaches instead of their chips.
TEST_F(BombHitsTest, AnAreaBombHitsUnderItselfAndTheBlockersItReaches) {
  Build(5, 1);
  SimpleBomb& bomb = Place<SimpleBomb>(1, 0, 0);
  CountingBlock& beside = Blocker(0, 0);
  Place<SimpleChip>(0, 0, 1);  // held by the blocker
  Place<SimpleChip>(2, 0, 2);
  CountingBlock& far = Blocker(4, 0);
  auto& jelly = Scene::Create("Jelly_1x0", &CellAt(1, 0).object()).Add<UnderlayProbe>();
  auto& wood = Scene::Create("Wood_Block_1x0", &CellAt(1, 0).object()).Add<UnderlayProbe>();
  Frames(1);
  bomb.chip->DestroyChip();
  Seconds(SimpleBomb::fuse + SimpleBomb::spread);
  EXPECT_EQ(jelly.jelly, 1);
  EXPECT_EQ(wood.wood, 1);
  EXPECT_GE(beside.hits, 2) << "from the bomb's cell and as a blasted cell";
  EXPECT_FALSE(CellAt(0, 0).GetChip()->destroying) << "the blocker took the hit";
  EXPECT_TRUE(CellAt(2, 0).GetChip()->destroying);
  EXPECT_EQ(far.hits, 0);
}

TEST_F(BombHitsTest, ALineBombsWaveHitsEveryBlockerOnItsWay) {
  Build(5, 1);
  CrossBomb& bomb = Place<CrossBomb>(0, 0, 0);
  bomb.h = true;
  auto& jelly = Scene::Create("Jelly_0x0", &CellAt(0, 0).object()).Add<UnderlayProbe>();
  CountingBlock& b2 = Blocker(2, 0);
  CountingBlock& b4 = Blocker(4, 0);
  Place<SimpleChip>(1, 0, 1);
  Place<SimpleChip>(3, 0, 1);
  Frames(1);
  bomb.chip->DestroyChip();
  Seconds(0.3f);
  EXPECT_EQ(jelly.jelly, 1);
  EXPECT_GE(b2.hits, 1);
  EXPECT_GE(b4.hits, 1);
  EXPECT_EQ(CellAt(1, 0).GetChip(), nullptr);
  EXPECT_EQ(CellAt(3, 0).GetChip(), nullptr);
}

}  // namespace
}  // namespace pieces_test

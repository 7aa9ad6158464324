#include <gtest/gtest.h>

#include <string>

#include "blockers/block.h"
#include "board/level_profile.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "pieces/ladybird.h"
#include "special_pieces_fixture.h"

namespace pieces_test {
namespace {

using engine::Ref;
using engine::Scene;

class LadybirdTest : public SpecialPiecesTest {
 protected:
  Ladybird& Bird(int x, int y, int id) { return *Power(x, y, "Ladybird", id).object().Get<Ladybird>(); }
  // A block standing in the cell, as the board builder places one.
  void PutBlock(int x, int y) {
    engine::Object& o = Scene::Create(Block::ObjectName(x, y), &CellAt(x, y).object());
    Block& b = o.Add<Block>();
    b.cell = &CellAt(x, y);
    CellAt(x, y).block = &b;
  }
  void Launch(Ladybird& bird) {
    session->state.EventCounter();  // not the event that made it
    bird.chip->DestroyChip();
  }
};

TEST_F(LadybirdTest, HitInTheEventThatMadeItItStaysOnTheBoard) {
  Build(2, 1);
  Ladybird& bird = Bird(0, 0, 1);
  Frames(1);
  bird.chip->DestroyChip();
  Frames(2);
  EXPECT_FALSE(bird.chip->destroying);
  EXPECT_EQ(CellAt(0, 0).GetChip(), bird.chip.get());
}

TEST_F(LadybirdTest, FliesToTheBestChipDestroysItForTenTimesTheScoreAndBursts) {
  engine::Random::Seed(3);
  level.target = FieldTarget::Color;
  Build(5, 5);
  session->state.countOfEachTargetCount = {0, 0, 0, 0, 1, 0};
  Ladybird& bird = Bird(0, 0, 1);
  Chip& wanted = Plain(4, 4, 4);  // the only chip still to collect
  Fill(3);
  const Ref<Chip> target = &wanted;
  Ref<engine::Object> handle = &bird.object();
  Frames(1);
  Launch(bird);
  EXPECT_EQ(CellAt(0, 0).GetChip(), nullptr) << "it leaves its cell at once";
  EXPECT_EQ(matching(), 0) << "and never holds the board";
  RunUntil([&] { return bird.target.get() != nullptr; });
  EXPECT_EQ(bird.target.get(), &CellAt(4, 4));
  EXPECT_EQ(Ladybird::targetStack().size(), 1u);
  RunUntil([&] { return !target || target->destroying; }, 1200);
  ASSERT_TRUE(!target || target->destroying);
  EXPECT_EQ(session->state.score, 300);
  RunUntil([&] { return !handle; });
  EXPECT_FALSE(handle);
  EXPECT_TRUE(Ladybird::targetStack().empty());
  Frames(10);
  EXPECT_TRUE(BoardIsConsistent(true));
}

TEST_F(LadybirdTest, TwoLadybirdsSetOffTogetherAimAtDifferentCells) {
  level.target = FieldTarget::Color;
  Build(4, 4);
  session->state.countOfEachTargetCount = {0, 0, 0, 0, 9, 0};
  Ladybird& a = Bird(0, 0, 1);
  Ladybird& b = Bird(0, 1, 2);
  Plain(3, 3, 4);
  Plain(3, 2, 4);
  Fill(3);
  Frames(1);
  session->state.EventCounter();
  a.chip->DestroyChip();
  b.chip->DestroyChip();
  RunUntil([&] { return a.target && b.target; });
  ASSERT_TRUE(a.target && b.target);
  EXPECT_NE(a.target.get(), b.target.get());
  for (Cell* t : {a.target.get(), b.target.get()}) EXPECT_EQ(t->GetChip()->id, 4) << t->key();
}

// On a crate level it flies to a crate, and its strike is the crate's hit.
TEST_F(LadybirdTest, ItsStrikeHitsTheBlockerAtItsTarget) {
  level.target = FieldTarget::Block;
  Build(4, 3);
  Ladybird& bird = Bird(0, 0, 1);
  Fill(3);
  Chip* under = CellAt(3, 2).GetChip();  // a crate's cell holds no chip
  under->ParentRemove();
  Scene::Destroy(&under->object());
  PutBlock(3, 2);
  Block& crate = *CellAt(3, 2).block.get()->object().Get<Block>();
  crate.level = 3;
  Ref<engine::Object> handle = &bird.object();
  Frames(1);
  Launch(bird);
  RunUntil([&] { return !handle; }, 1200);
  ASSERT_FALSE(handle);
  EXPECT_EQ(crate.level, 2);
}

struct TargetCase {
  const char* name;
  FieldTarget goal;
  // Whether a block stands at (3, 2) when the target is chosen.
  bool blocks;
};

class LadybirdTargetTest : public LadybirdTest, public ::testing::WithParamInterface<TargetCase> {};

// Sugar and other ladybirds are never aimed at, even when they are worth the most; on a
// block level with blocks left the target is a block; otherwise the best chip, or, for the
// goals the value means nothing to, any occupied cell.
TEST_P(LadybirdTargetTest, ChoosesByTheGoal) {
  const TargetCase& c = GetParam();
  level.target = c.goal;
  Build(4, 3);
  session->state.countOfEachTargetCount = {0, 9, 0, 0, 0, 0};
  Ladybird& bird = Bird(0, 0, 0);
  Bird(1, 0, 1);  // a wanted colour, but a ladybird
  Chip& sugar = *fieldAssistant->GetSugarChip(2, 0, CellAt(2, 0).transform().position());
  sugar.id = 1;  // worth as much as the best
  Plain(3, 0, 1);
  Plain(0, 2, 2);
  if (c.blocks) PutBlock(3, 2);
  bird.chip->ParentRemove();  // flying
  for (int seed = 1; seed <= 16; ++seed) {
    engine::Random::Seed(static_cast<uint64_t>(seed));
    Cell* t = bird.FindTarget();
    ASSERT_NE(t, nullptr) << seed;
    if (c.blocks)
      EXPECT_EQ(t, &CellAt(3, 2)) << seed;
    else if (c.goal == FieldTarget::Color)
      EXPECT_EQ(t, &CellAt(3, 0)) << seed;
    else if (c.goal == FieldTarget::Block)
      EXPECT_TRUE(t == &CellAt(3, 0) || t == &CellAt(0, 2)) << seed << ": the chips of equal value";
    else
      EXPECT_TRUE(t->GetChip()) << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Goals, LadybirdTargetTest,
                         ::testing::Values(TargetCase{"BlocksLeft", FieldTarget::Block, true},
                                           TargetCase{"NoBlocksLeft", FieldTarget::Block, false},
                                           TargetCase{"Colours", FieldTarget::Color, false},
                                           TargetCase{"Gold", FieldTarget::Gold, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pieces_test

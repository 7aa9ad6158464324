/*
 * Crushes plain chips and checks what the crush does to the cell and its neighbours, how long the
 * chip keeps its cell, and how it leaves: at once, shrinking in place or flying to its colour's
 * counter. A crush damages its surroundings straight away and takes a share of matching, then
 * frees the cell and gives the share back after crushDelay. The remaining count of each colour in
 * the session state both steers the flight and is lowered when a chip is removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/block_interface.h"
#include "engine/random.h"
#include "pieces/simple_chip.h"
#include "pieces/stone_chip.h"
#include "pieces_fixture.h"

namespace pieces_test {
namespace {

using engine::Object;
using engine::Ref;
using engine::Scene;
using engine::Vec2;

// Records every hit with its force, and accepts crushes from neighbouring cells so that a chip
// beside it can reach it.
class TestBlock : public BlockInterface {
 public:
  std::vector<bool> hits;  // the force of each
  void BlockCrush(bool force) override { hits.push_back(force); }
  bool CanBeCrushedByNearCell() override { return true; }
};

// Block and cell must point at each other: the crush finds the block through the cell. The block's
// object is a child of the cell's.
TestBlock& PlaceBlock(Cell& cell) {
  auto& b = Scene::Create("Block", &cell.object()).Add<TestBlock>();
  b.cell = &cell;
  cell.block = &b;
  return b;
}

class SimpleChipTest : public PiecesTest {};

TEST_F(SimpleChipTest, CrushDamagesUnderAndBesideThenHoldsTheCellForATenth) {
  Build(3, 3);
  SimpleChip& chip = Place<SimpleChip>(1, 1, 0);
  SimpleChip& beside = Place<SimpleChip>(0, 1, 1);
  SimpleChip& corner = Place<SimpleChip>(0, 0, 1);
  TestBlock& above = PlaceBlock(CellAt(1, 2));
  TestBlock& diagonal = PlaceBlock(CellAt(2, 2));
  StoneChip& stone = Place<StoneChip>(2, 1, -1);
  stone.level = 2;
  auto& jelly = Scene::Create("Jelly_1x1", &CellAt(1, 1).object()).Add<UnderlayProbe>();
  auto& wood = Scene::Create("Wood_Block_1x1", &CellAt(1, 1).object()).Add<UnderlayProbe>();
  Frames(1);

  chip.chip->DestroyChip();
  EXPECT_EQ(jelly.jelly, 1);
  EXPECT_EQ(wood.wood, 1);
  // Comparing the whole list checks two things, that there was just one hit and that it was not
  // forced.
  EXPECT_EQ(above.hits, std::vector<bool>{false});
  EXPECT_TRUE(diagonal.hits.empty());
  EXPECT_EQ(stone.level, 1);
  EXPECT_FALSE(beside.chip->destroying);
  EXPECT_FALSE(corner.chip->destroying);
  EXPECT_EQ(matching(), 1);

  // Four frames of 0.02 s make 0.08 s, short of the tenth; the two further on make 0.12 s, past
  // it.
  Frames(4);
  EXPECT_EQ(CellAt(1, 1).GetChip(), chip.chip.get());
  EXPECT_EQ(matching(), 1);

  Ref<Object> handle = &chip.object();
  Frames(2);
  EXPECT_EQ(CellAt(1, 1).GetChip(), nullptr);
  EXPECT_EQ(matching(), 0);
  EXPECT_FALSE(handle);  // no shrinking clip: gone at once
}

TEST_F(SimpleChipTest, ASecondStartRunsNothing) {
  Build(2, 1);
  SimpleChip& chip = Place<SimpleChip>(0, 0, 2);
  TestBlock& beside = PlaceBlock(CellAt(1, 0));
  Frames(1);

  // The message is sent straight to the object twice within one frame. One hit on the neighbour
  // and one share of matching show that the second did nothing, and the zero at the end shows the
  // share was returned once.
  chip.object().Send("DestroyChipFunction");
  chip.object().Send("DestroyChipFunction");
  EXPECT_EQ(beside.hits.size(), 1u);
  EXPECT_EQ(matching(), 1);
  Seconds(SimpleChip::crushDelay);
  EXPECT_EQ(matching(), 0);
}

TEST_F(SimpleChipTest, TwoCrushesBesideOneStoneInOneCascadeTakeTwoLevels) {
  Build(3, 1);
  SimpleChip& left = Place<SimpleChip>(0, 0, 0);
  StoneChip& stone = Place<StoneChip>(1, 0, -1);
  SimpleChip& right = Place<SimpleChip>(2, 0, 0);
  stone.level = 3;
  Frames(1);

  left.chip->DestroyChip();
  right.chip->DestroyChip();
  // No frame runs between the two crushes, so both land in the same cascade and each must still
  // count: 3, 2, 1.
  EXPECT_EQ(stone.level, 1);
  EXPECT_EQ(CellAt(1, 0).GetChip(), stone.chip.get());
}

// Flies to its colour's counter only while that colour is still wanted and the counter is
// in the scene; otherwise it shrinks where it stands.
struct FlightCase {
  const char* name;
  int remaining;
  bool counter;
  bool flies;
};

class SimpleChipFlightTest : public SimpleChipTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(SimpleChipFlightTest, GoesToTheCounterOrShrinksInPlace) {
  const FlightCase& c = GetParam();
  engine::Random::Seed(7);
  Build(1, 1);
  // The clip of 2 s outlasts the delay and the 60 frames (1.2 s) watched below, so the chip still
  // exists whenever its position is read.
  SimpleChip& chip = Place<SimpleChip>(0, 0, 3, 2.0f);
  session->state.countOfEachTargetCount[3] = c.remaining;
  const Vec2 target{5, 7};
  if (c.counter) Scene::Create("ColorTargetItemYellow").transform.SetPosition(target);
  Scene::Create("ColorTargetItemRed").transform.SetPosition({-5, -5});  // another colour's
  Frames(1);

  chip.chip->DestroyChip();
  Seconds(SimpleChip::crushDelay);
  EXPECT_EQ(CellAt(0, 0).GetChip(), nullptr);
  int frames = 0;
  // The comparison is exact, so a flight has to end right on the counter. A chip that stays put
  // runs the loop out at 60 frames.
  while (frames < 60 && !(chip.transform().position() == target)) {
    Frames(1);
    ++frames;
  }
  if (c.flies) {
    // 1 to 1.8 flight units per real second: 28 to 50 frames of 0.02 s, counted here from
    // the first or second of them.
    EXPECT_GE(frames, 27);
    EXPECT_LE(frames, 51);
    EXPECT_EQ(chip.sprite->sortingLayerName, "UI");
    EXPECT_EQ(chip.sprite->sortingOrder, 10);
  } else {
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(chip.transform().position(), (Vec2{0, 0}));
    EXPECT_EQ(chip.sprite->sortingLayerName, "Default");
  }
  EXPECT_TRUE(chip.anim->IsPlaying("Minimizing"));
}

// A count below zero is treated like zero, and a colour still wanted does not fly when its counter
// is absent.
INSTANTIATE_TEST_SUITE_P(Cases, SimpleChipFlightTest,
                         ::testing::Values(FlightCase{"Wanted", 1, true, true}, FlightCase{"Done", 0, true, false},
                                           FlightCase{"Overdone", -2, true, false},
                                           FlightCase{"NoCounter", 4, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SimpleChipTest, ShrinksToTheEndOfItsClipBeforeItGoes) {
  Build(1, 1);
  SimpleChip& chip = Place<SimpleChip>(0, 0, 0, 0.3f);
  Ref<Object> handle = &chip.object();
  Frames(1);
  chip.chip->DestroyChip();
  // The shrinking starts after the delay, so a 0.3 s clip ends at about 0.4 s. This check falls at
  // 0.32 s and the next at 0.54 s, on either side of it.
  Seconds(SimpleChip::crushDelay + 0.2f);
  EXPECT_TRUE(handle);
  Seconds(0.2f);
  EXPECT_FALSE(handle);
}

// Any removal of a plain chip lowers its colour's remaining count, with no floor.
TEST_F(SimpleChipTest, RemovalLowersItsColoursCountBelowZeroToo) {
  Build(4, 1);
  // Only ids 0 to 5 have a counter. Removing -1 and 10 must leave the array alone, while 0 and 5
  // each go from 0 to -1.
  const int ids[] = {0, 5, -1, 10};
  for (int x = 0; x < 4; ++x) Place<SimpleChip>(x, 0, ids[x]);
  session->state.countOfEachTargetCount = {0, 2, 0, 0, 0, 0};
  Frames(1);
  // Destroyed directly rather than crushed, so the lowering has to come from the removal itself.
  for (int x = 0; x < 4; ++x) Scene::Destroy(&CellAt(x, 0).GetChip()->object());
  Frames(1);
  EXPECT_EQ(session->state.countOfEachTargetCount, (std::array<int, 6>{-1, 2, 0, 0, 0, -1}));
}

TEST_F(SimpleChipTest, HiddenForACollectionItCountsOnceHiddenAndOnceGone) {
  Build(1, 1);
  SimpleChip& chip = Place<SimpleChip>(0, 0, 4);
  Ref<Object> handle = &chip.object();
  session->state.countOfEachTargetCount[4] = 3;
  Frames(1);
  chip.chip->HideChip(true);
  EXPECT_EQ(session->state.countOfEachTargetCount[4], 2);
  // From a scale of 1 that takes about 0.17 s, so the chip is gone by then and its removal has
  // lowered the count a second time, from 2 to 1.
  Seconds(0.3f);  // shrinks at 6 scale units a second
  EXPECT_FALSE(handle);
  EXPECT_EQ(session->state.countOfEachTargetCount[4], 1);
}

}  // namespace
}  // namespace pieces_test

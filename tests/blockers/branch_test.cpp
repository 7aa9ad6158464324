/*
 * Checks that a branch holds a chip and its cell still, takes the hit meant for that chip, and
 * then gives the cell back. A chip is put in the cell before the branch is placed, and the hit
 * comes through the chip's own DestroyChip.
 */
#include <gtest/gtest.h>

#include "board/chip_generator.h"
#include "board/score_bubble.h"
#include "cell_blockers_fixture.h"

namespace blockers_test {
namespace {

class BranchTest : public CellBlockersTest {};

TEST_F(BranchTest, HoldsTheWrappedChipAndItsCellStill) {
  Build(1, 2);
  Chip& chip = Put(0, 1, 3);
  Branch& branch = PlaceBranch(0, 1);
  EXPECT_FALSE(CellAt(0, 1).gravity);
  EXPECT_FALSE(CellAt(0, 1).cellGravity->enabled());
  EXPECT_EQ(branch.gravity.get(), CellAt(0, 1).cellGravity.get());
  EXPECT_FALSE(branch.CanBeCrushedByNearCell());
  Frames(30);
  EXPECT_EQ(CellAt(0, 1).GetChip(), &chip) << "the chip does not fall into the empty cell below";
}

// Destroying the wrapped chip breaks the branch instead; the chip stays and is free again.
TEST_F(BranchTest, DestroyingTheWrappedChipBreaksTheBranch) {
  Build(1, 3);
  CellAt(0, 2).object().Add<ChipGenerator>();
  Chip& chip = Put(0, 1, 3);
  Branch& branch = PlaceBranch(0, 1);
  engine::Ref<engine::Object> wrap = &branch.object();
  session->state.isPlaying = false;  // the generator stays idle
  CellGravity::Reshading();
  ASSERT_TRUE(CellAt(0, 0).GetShadow());

  NextEvent();
  chip.DestroyChip();
  EXPECT_FALSE(chip.destroying);
  EXPECT_EQ(CellAt(0, 1).GetChip(), &chip);
  EXPECT_EQ(CountNamed("BranchCrush"), 1);
  EXPECT_EQ(session->state.score, 300);
  EXPECT_EQ(engine::Scene::FindAll<ScoreBubble>().size(), 1u);
  EXPECT_TRUE(CellAt(0, 1).gravity);
  EXPECT_EQ(CellAt(0, 1).block.get(), nullptr);
  EXPECT_FALSE(CellAt(0, 0).GetShadow()) << "the shadow map sees the open cell";

  // The wrap's object is removed as frames run, so its absence and the driver being on are checked
  // a frame after the hit.
  Frames(1);
  EXPECT_FALSE(wrap);
  EXPECT_TRUE(CellAt(0, 1).cellGravity->enabled()) << "the cell's driver is switched on again";
  // No new event is needed here: the branch has left the cell, so nothing takes this hit in the
  // chip's place.
  chip.DestroyChip();
  EXPECT_TRUE(chip.destroying) << "the next hit reaches the chip";
}

// The branch refers to its cell's gravity driver, and here both go in one destruction. The test
// passes if that runs through cleanly and the cell is gone.
TEST_F(BranchTest, ABoardTakenAwayLeavesNoDriverToWake) {
  Build(1, 1);
  Put(0, 0);
  PlaceBranch(0, 0);
  engine::Ref<engine::Object> cell = &CellAt(0, 0).object();
  engine::Scene::Destroy(Cell::folder().get());
  Frames(1);
  EXPECT_FALSE(cell);
}

}  // namespace
}  // namespace blockers_test

/*
 * Checks the rules that blocks, branches and chests share: how many hits count in one event, which
 * blockers a neighbour's destruction reaches, and what their templates and crush effects carry.
 * The event rule runs as a table of cases on the middle cell of a 3 by 3 board, and LevelLeft
 * reduces the three kinds to one number. The other tests crush cells with their neighbours, or
 * take templates straight from the catalogue.
 */
#include <gtest/gtest.h>

#include <string>

#include "cell_blockers_fixture.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace blockers_test {
namespace {

// Levels left after some hits in one board event: 0 once the blocker has gone from its cell.
struct GuardCase {
  const char* name;
  const char* kind;
  // Not used for a branch, which has no levels.
  int level;
  bool newEvent;  // the hits come in a later event than the blocker's creation
  int hits;
  // A forced hit counts even in the creation event and any number of times within one event.
  bool force;
  int levelAfter;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class EventGuardTest : public CellBlockersTest, public ::testing::WithParamInterface<GuardCase> {
 protected:
  // Both casts give null for an empty cell, which then counts as 0; a branch matches neither and
  // counts as 1 while it stands.
  int LevelLeft() {
    BlockInterface* b = CellAt(1, 1).block.get();
    if (auto* block = dynamic_cast<Block*>(b)) return block->level;
    if (auto* chest = dynamic_cast<Chest*>(b)) return chest->level;
    return b ? 1 : 0;
  }
};

TEST_P(EventGuardTest, OneCountedHitPerEventUnlessForced) {
  const GuardCase& c = GetParam();
  Build(3, 3);
  const std::string kind = c.kind;
  if (kind == "Block") PlaceBlock(1, 1, c.level);
  if (kind == "Chest") PlaceChest(1, 1, c.level);
  if (kind == "Branch") {
    // The chip goes in first, since a branch is placed over the chip it wraps.
    Put(1, 1, 0);
    PlaceBranch(1, 1);
  }
  if (c.newEvent) NextEvent();
  for (int i = 0; i < c.hits; ++i) Hit(1, 1, c.force);
  EXPECT_EQ(LevelLeft(), c.levelAfter);
}

// Three forced hits end differently by kind. A level 4 block goes 4, 3, 2, 1 and still stands in
// the cell while its destruction plays, so 1 is left; a level 3 chest goes 3, 2, 1 and opens, so 0
// is left. The lambda's names become parts of test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    CellBlockers, EventGuardTest,
    ::testing::Values(GuardCase{"BlockInItsCreationEvent", "Block", 3, false, 1, false, 3},
                      GuardCase{"BlockForcedInItsCreationEvent", "Block", 3, false, 1, true, 2},
                      GuardCase{"BlockThreeHitsOneEvent", "Block", 4, true, 3, false, 3},
                      GuardCase{"BlockThreeForcedHits", "Block", 4, true, 3, true, 1},
                      GuardCase{"ChestInItsCreationEvent", "Chest", 3, false, 1, false, 3},
                      GuardCase{"ChestThreeHitsOneEvent", "Chest", 4, true, 3, false, 3},
                      GuardCase{"ChestThreeForcedHitsOpenIt", "Chest", 3, true, 3, true, 0},
                      GuardCase{"BranchInItsCreationEvent", "Branch", 1, false, 1, false, 1},
                      GuardCase{"BranchForcedInItsCreationEvent", "Branch", 1, false, 1, true, 0},
                      GuardCase{"BranchInALaterEvent", "Branch", 1, true, 1, false, 0}),
    [](const ::testing::TestParamInfo<GuardCase>& c) { return std::string(c.param.name); });

// Destroying chips next door: blocks and chests take it, branches do not.
TEST_F(CellBlockersTest, NeighbourDestructionHitsBlocksAndChestsButNotBranches) {
  Build(3, 3);
  Block& block = PlaceBlock(0, 1, 3);
  Chest& chest = PlaceChest(2, 1, 2);
  Put(1, 2, 1);
  PlaceBranch(1, 2);
  Put(1, 1, 0);
  NextEvent();
  // The block, the chest and the branch each share a side with this cell, so one call reaches all
  // three, and only the branch and its chip stay as they were.
  FieldAssistant::BlockCrush(1, 1, true, false);  // the chip in the middle is destroyed
  EXPECT_EQ(block.level, 2);
  EXPECT_EQ(chest.level, 1);
  EXPECT_NE(CellAt(1, 2).block.get(), nullptr);
  EXPECT_FALSE(CellAt(1, 2).GetChip()->destroying);
}

// One bomb blast destroys three chips round a chest: one event, one level.
TEST_F(CellBlockersTest, ThreeChipsDestroyedRoundAChestInOneEventTakeOneLevel) {
  Build(3, 3);
  Chest& chest = PlaceChest(1, 1, 4);
  Put(0, 1);
  Put(2, 1);
  Put(1, 2);
  NextEvent();
  // Each of these cells shares a side with the chest, so it is reached three times, but the event
  // counts once: 4 becomes 3.
  FieldAssistant::BlockCrush(0, 1, true, false);
  FieldAssistant::BlockCrush(2, 1, true, false);
  FieldAssistant::BlockCrush(1, 2, true, false);
  EXPECT_EQ(chest.level, 3);
  NextEvent();
  FieldAssistant::BlockCrush(0, 1, true, false);
  EXPECT_EQ(chest.level, 2) << "the next event takes the next level";
}

// The blockers' templates as the game authors them.
TEST_F(CellBlockersTest, TemplatesCarryEveryLevelsPictureAndTheClips) {
  Build(3, 1);
  Block& block = PlaceBlock(0, 0, 4);
  EXPECT_EQ(block.sprites.size(), 4u);
  EXPECT_EQ(block.sr->sprite.name, "BlockLevel4");
  ASSERT_NE(block.anim.get(), nullptr);
  EXPECT_NE(block.anim->State("BlockCrush"), nullptr);
  EXPECT_NE(block.anim->State("BlockDestroy"), nullptr);

  // chipId counts from 1, so 6 picks the last of the six chip pictures, ChipOrange, shown on the
  // chest's first child.
  Chest& chest = PlaceChest(1, 0, 4, 6);
  EXPECT_EQ(chest.sprites.size(), 4u);
  EXPECT_EQ(chest.chipSprites.size(), 6u);
  EXPECT_EQ(chest.sr->sprite.name, "ChestLevel4");
  EXPECT_EQ(chest.object().transform.GetChild(0)->Get<engine::SpriteRenderer>()->sprite.name, "ChipOrange");

  fieldAssistant->GetNewSimpleChip(2, 0, CellAt(2, 0).transform().position(), 0);
  PlaceBranch(2, 0);
  EXPECT_GT(CellAt(2, 0).block->Get<engine::SpriteRenderer>()->sortingOrder,
            CellAt(2, 0).GetChip()->Get<engine::SpriteRenderer>()->sortingOrder)
      << "the branch is drawn over the chip it wraps";
}

// Every crush effect removes itself once its particles have lived out.
TEST_F(CellBlockersTest, CrushEffectsCleanUpAfterThemselves) {
  Build(1, 1);
  for (const char* name :
       {"StoneCrush", "BranchCrush", "ChestCrush", "ChestLightCrush", "ChestLockCrush", "ChestNormal"}) {
    // Made without any blocker, so nothing but the effect itself can remove it.
    engine::Ref<engine::Object> effect = ContentAssistant::main()->GetItem(name, {0, 0});
    ASSERT_TRUE(effect) << name;
    EXPECT_NE(effect->Get<engine::ParticleEmitter>(), nullptr) << name;
    // The wait gives up at 200 frames, so an effect that never goes fails this check and does not
    // hang the test.
    EXPECT_LT(FramesUntilGone(effect), 100) << name;
  }
}

}  // namespace
}  // namespace blockers_test

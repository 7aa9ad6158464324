/*
 * Checks a block from its placing to its end: what it holds back, how hits lower its level and
 * what it leaves in the cell. Each test builds a small board, places a block through the fixture,
 * starts a new event and crushes the cell or a neighbour. NextEvent has to come before an unforced
 * hit that should count, because a block ignores one in the event it was made in or already hit
 * in. A block brought down to level 1 becomes a stone, while one made with level 1 frees its cell
 * and scores.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/chip_generator.h"
#include "board/score_bubble.h"
#include "cell_blockers_fixture.h"
#include "engine/sprite.h"

namespace blockers_test {
namespace {

using ::testing::ElementsAre;

class BlockTest : public CellBlockersTest {
 protected:
  // Reads the code in the field's record, which is kept apart from the component's own level; the
  // tests check that a hit updates both.
  int Blocks(int x, int y) { return fieldAssistant->field->blocks(x, y); }
};

TEST_F(BlockTest, StandsInPlaceOfAChipAndStopsTheFall) {
  Build(1, 3);
  Block& block = PlaceBlock(0, 1, 2);
  EXPECT_FALSE(CellAt(0, 1).gravity);
  // The block remembers the event it was made in, which is how an unforced hit in that same event
  // is left uncounted.
  EXPECT_EQ(block.eventCountBorn, session->state.eventCount);
  EXPECT_EQ(block.sr->sprite.name, "BlockLevel2");
  EXPECT_EQ(block.object().name, "Block_0x1");
  EXPECT_TRUE(block.CanBeCrushedByNearCell());
}

// One counted hit per event, each one level down with its picture, clip and sounds, until
// the last level leaves a stone.
TEST_F(BlockTest, EachEventTakesOneLevelDownToAStone) {
  Build(3, 1);
  Block& block = PlaceBlock(1, 0, 4);
  // PlaceBlock sets only the component, so the record is written by hand. A level is built from
  // the code one below it, here 3 for level 4; after the first hit both hold 3.
  fieldAssistant->field->blocks(1, 0) = 3;  // the record's code
  struct Step {
    int level;
    const char* sprite;
  };
  for (const Step& step : {Step{3, "BlockLevel3"}, Step{2, "BlockLevel2"}}) {
    NextEvent();
    // Counted before the hit because effects of earlier steps may still be alive; only the
    // increase belongs to this hit.
    const int effects = CountNamed("StoneCrush");
    Hit(1, 0);
    EXPECT_EQ(CountNamed("StoneCrush"), effects + 1);
    EXPECT_EQ(block.level, step.level);
    EXPECT_EQ(Blocks(1, 0), step.level);
    EXPECT_EQ(block.sr->sprite.name, step.sprite);
    EXPECT_TRUE(block.anim->IsPlaying("BlockCrush"));
    EXPECT_THAT(Sounds(), ElementsAre("BlockCrush", "BlockHit"));
    EXPECT_EQ(CellAt(1, 0).GetChip(), nullptr);
    Frames(20);
  }
  NextEvent();
  const int effects = CountNamed("StoneCrush");
  Hit(1, 0);
  EXPECT_EQ(block.level, 1);
  // The whole list is compared, so this also proves that the last level plays no BlockHit.
  EXPECT_THAT(Sounds(), ElementsAre("BlockCrush"));
  EXPECT_EQ(CountNamed("StoneCrush"), effects + 1);
  ASSERT_NE(CellAt(1, 0).GetChip(), nullptr);
  EXPECT_EQ(CellAt(1, 0).GetChip()->object().name, "Stone");
}

TEST_F(BlockTest, LastLevelLeavesAStoneOwnedByTheCell) {
  Build(1, 1);
  Block& block = PlaceBlock(0, 0, 2);
  // The Ref turns false once the object is gone, so it can still be asked then, when `block` must
  // no longer be used.
  engine::Ref<engine::Object> crate = &block.object();
  NextEvent();
  Hit(0, 0);

  Cell& cell = CellAt(0, 0);
  Chip* stone = cell.GetChip();
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->object().name, "Stone");
  EXPECT_EQ(stone->id, -1) << "a stone never matches";
  EXPECT_EQ(stone->parentCell.get(), cell.chipHolder.get());
  EXPECT_EQ(stone->object().transform.parent(), &cell.object());
  EXPECT_EQ(cell.cellGravity->chip.get(), stone);
  EXPECT_TRUE(cell.gravity);
  EXPECT_EQ(session->state.score, 0) << "turning into a stone scores nothing";
  EXPECT_TRUE(block.destroying);
  EXPECT_TRUE(block.anim->IsPlaying("BlockDestroy"));
  EXPECT_EQ(cell.block.get(), &block) << "the crate stands until its destruction has played";

  // Forced, so the one-hit-per-event rule cannot be what stops it; only the destruction under way
  // can.
  Hit(0, 0, true);
  EXPECT_EQ(block.level, 1) << "a crate being destroyed takes no more hits";
  EXPECT_EQ(CountNamed("StoneCrush"), 1);

  EXPECT_GT(FramesUntilGone(crate), 5);
  EXPECT_FALSE(crate);
  EXPECT_EQ(cell.block.get(), nullptr);
  EXPECT_EQ(cell.GetChip(), stone);
  EXPECT_EQ(Blocks(0, 0), 0) << "no blocker left: the move search sees the cell (and its stone)";
}

TEST_F(BlockTest, ABlockMadeWithOneLevelFreesTheCellFor300Points) {
  Build(1, 3);
  CellAt(0, 2).object().Add<ChipGenerator>();
  session->state.isPlaying = false;  // the generator stays idle
  Block& block = PlaceBlock(0, 1, 1);
  engine::Ref<engine::Object> crate = &block.object();
  // Worked out with the crate in place, so that the check after the hit sees a change the hit
  // itself made.
  CellGravity::Reshading();
  ASSERT_TRUE(CellAt(0, 0).GetShadow()) << "the crate cuts the cell below off the stream";

  NextEvent();
  Hit(0, 1);
  Cell& cell = CellAt(0, 1);
  EXPECT_EQ(block.level, 0);
  EXPECT_EQ(Blocks(0, 1), 0);
  EXPECT_TRUE(cell.gravity);
  EXPECT_EQ(cell.block.get(), nullptr);
  EXPECT_EQ(cell.GetChip(), nullptr) << "no stone";
  EXPECT_EQ(session->state.score, 300);
  EXPECT_EQ(engine::Scene::FindAll<ScoreBubble>().size(), 1u);
  EXPECT_FALSE(CellAt(0, 0).GetShadow()) << "the shadow map sees the open cell";
  EXPECT_THAT(Sounds(), ElementsAre("BlockCrush"));
  // Unlike the crate that turns into a stone, this one has already left the cell while its object
  // still plays the clip, so `block` can be read until the frames below run.
  EXPECT_TRUE(block.anim->IsPlaying("BlockDestroy"));
  FramesUntilGone(crate);
  EXPECT_FALSE(crate);
}

// A level-3 block beside a line of three: that match takes a level, a second line in the
// same resolution (its own event) turns it into a stone.
TEST_F(BlockTest, TwoMatchesInOneResolutionTakeTwoLevels) {
  Build(4, 3);
  Block& block = PlaceBlock(0, 1, 3);
  for (int y = 0; y < 3; ++y) Put(1, y, 2);
  NextEvent();
  // All three cells of the line are crushed with their neighbours, but only (1, 1) is beside the
  // block at (0, 1), so it goes from 3 to 2.
  for (int y = 0; y < 3; ++y) FieldAssistant::BlockCrush(1, y, true, false);
  EXPECT_EQ(block.level, 2);
  EXPECT_THAT(Sounds(), ElementsAre("BlockCrush", "BlockHit"));
  NextEvent();
  FieldAssistant::BlockCrush(1, 1, true, false);
  EXPECT_EQ(block.level, 1);
  ASSERT_NE(CellAt(0, 1).GetChip(), nullptr);
  EXPECT_EQ(CellAt(0, 1).GetChip()->object().name, "Stone");
}

}  // namespace
}  // namespace blockers_test

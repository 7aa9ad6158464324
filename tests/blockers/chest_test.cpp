/*
 * Checks a chest level by level until it opens, and the chip it then leaves. Each counted hit
 * comes after a NextEvent, since a chest takes one unforced hit per event and none in the event it
 * was made in. The opening cases run as a table from the chest's chipId to the chip left in the
 * cell.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "board/score_bubble.h"
#include "cell_blockers_fixture.h"
#include "engine/sprite.h"

namespace blockers_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ChestTest : public CellBlockersTest {};

TEST_F(ChestTest, HoldsItsCellStillAndShowsTheChipItHolds) {
  Build(1, 2);
  // Level 2 holding chipId 3, which is the blue chip, since chipId counts from 1.
  Chest& chest = PlaceChest(0, 1, 2, 3);
  EXPECT_EQ(chest.object().name, "Chest0x1");
  EXPECT_FALSE(CellAt(0, 1).gravity);
  EXPECT_FALSE(CellAt(0, 1).cellGravity->enabled());
  EXPECT_EQ(chest.sr->sprite.name, "ChestLevel2");
  EXPECT_EQ(chest.object().transform.GetChild(0)->Get<engine::SpriteRenderer>()->sprite.name, "ChipBlue");
  EXPECT_TRUE(chest.CanBeCrushedByNearCell());
}

// Padlock, light, bands, then open: each level's own effect, picture and sound.
TEST_F(ChestTest, EachLevelBreaksWithItsOwnEffect) {
  Build(1, 1);
  Chest& chest = PlaceChest(0, 0, 4);
  struct Step {
    const char* effect;
    int levelAfter;
    const char* sprite;
  };
  for (const Step& step : {Step{"ChestLockCrush", 3, "ChestLevel3"}, Step{"ChestLightCrush", 2, "ChestLevel2"},
                           Step{"ChestCrush", 1, "ChestLevel1"}}) {
    // Without a new event the second and third unforced hits would not count, and the level would
    // stay at 3.
    NextEvent();
    Hit(0, 0);
    EXPECT_EQ(CountNamed(step.effect), 1) << step.effect;
    EXPECT_EQ(chest.level, step.levelAfter);
    EXPECT_EQ(chest.sr->sprite.name, step.sprite);
    EXPECT_THAT(Sounds(), ElementsAre("JellyHit"));
    EXPECT_EQ(session->state.score, 0);
  }
  engine::Ref<engine::Object> box = &chest.object();
  NextEvent();
  Hit(0, 0);
  EXPECT_EQ(CountNamed("ChestNormal"), 1);
  // Sounds clears the recording each time it is called, so this covers the opening hit alone,
  // which is silent.
  EXPECT_THAT(Sounds(), IsEmpty());
  EXPECT_EQ(session->state.score, 300);
  EXPECT_EQ(engine::Scene::FindAll<ScoreBubble>().size(), 1u);
  EXPECT_EQ(CellAt(0, 0).block.get(), nullptr);
  EXPECT_TRUE(CellAt(0, 0).gravity);
  // The box leaves the cell at once, but its object needs a frame to go, after which the cell's
  // driver is on.
  Frames(1);
  EXPECT_FALSE(box);
  EXPECT_TRUE(CellAt(0, 0).cellGravity->enabled());
  EXPECT_EQ(fieldAssistant->field->blocks(0, 0), 0) << "a chest leaves the code it had";
}

// chipId counts from 1 and a chip's colour from 0, so 3 leaves colour 2; 0 is a chest that holds
// nothing.
struct OpenCase {
  int chipId;
  int chipLeft;  // colour of the chip left in the cell, -1 for none
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << "chipId " << c.chipId; }

class ChestOpenTest : public ChestTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ChestOpenTest, OpeningLeavesTheChipItShows) {
  Build(1, 1);
  // At level 1 a single hit opens the chest.
  PlaceChest(0, 0, 1, GetParam().chipId);
  NextEvent();
  Hit(0, 0);
  Chip* chip = CellAt(0, 0).GetChip();
  if (GetParam().chipLeft < 0) {
    EXPECT_EQ(chip, nullptr);
    return;
  }
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->id, GetParam().chipLeft);
  EXPECT_EQ(chip->object().name, "Chip_" + Chip::chipTypes[static_cast<size_t>(GetParam().chipLeft)]);
  // The colour is written to the field's record as well, so the record agrees with the chip on the
  // board.
  EXPECT_EQ(fieldAssistant->field->chips(0, 0), GetParam().chipLeft);
}

INSTANTIATE_TEST_SUITE_P(Chests, ChestOpenTest,
                         ::testing::Values(OpenCase{0, -1}, OpenCase{1, 0}, OpenCase{3, 2}, OpenCase{6, 5}));

}  // namespace
}  // namespace blockers_test

/*
 * Checks that wood loses one level per board event, shows the picture for the level that is left,
 * and breaks on the hit at level 1. Hits go through FieldAssistant::WoodCrush, with eventCount
 * raised by hand between those that should count. Surviving and breaking are told apart by sound:
 * JellyHit for a level lost, JellyCrush for the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/field_assistant.h"
#include "engine/sprite.h"
#include "underlay_fixture.h"

namespace blockers_test {
namespace {

class WoodTest : public UnderlayTest {
 protected:
  // Gives "-" when there is no renderer, so a comparison fails with a readable value and no null
  // is followed.
  static std::string Picture(const WoodBlock& wood) { return wood.sr ? wood.sr->sprite.name : "-"; }
};

struct LevelCase {
  int level;
  std::vector<std::string> pictures;  // at the start, then after each hit it survives
};

class WoodLevelTest : public WoodTest, public ::testing::WithParamInterface<LevelCase> {};

// At level 3, hits in events 1 and 2 leave levels 2 and 1, and the hit in event 3 breaks it. At
// level 4 the first hit leaves level 3, so the picture stays UnderlayWood3 although a level was
// lost.
TEST_P(WoodLevelTest, SeparateEventsTakeOneLevelEach) {
  const LevelCase& c = GetParam();
  Board(1, 1);
  WoodBlock& wood = PutWood(0, 0, c.level);
  Frames(1);
  ASSERT_EQ(Picture(wood), c.pictures[0]);

  for (int hit = 1; hit < c.level; ++hit) {
    // Each hit gets an event of its own; with the number unchanged, the second and later hits
    // would be ignored.
    session->state.eventCount = hit;
    FieldAssistant::WoodCrush(0, 0);
    EXPECT_EQ(wood.level, c.level - hit);
    EXPECT_EQ(Picture(wood), c.pictures[static_cast<size_t>(hit)]) << "after hit " << hit;
    EXPECT_TRUE(wood.anim->IsPlaying("JellyCrush"));
    EXPECT_FALSE(wood.destroying);
    Frames(3);  // past the sound service's window for repeats
  }
  EXPECT_EQ(Played("JellyHit"), c.level - 1);
  // The animation clip checked in the loop has the same name as the breaking sound. The clip runs
  // on each hit, but the sound must wait for the last one.
  EXPECT_EQ(Played("JellyCrush"), 0);

  session->state.eventCount = c.level;
  FieldAssistant::WoodCrush(0, 0);
  EXPECT_TRUE(wood.destroying);
  EXPECT_EQ(Played("JellyCrush"), 1);
  EXPECT_EQ(Named("WoodSplinters"), c.level) << "one effect per counted hit";
  ASSERT_TRUE(FramesUntil([&] { return !CellAt(0, 0).wood; }));
  EXPECT_EQ(Named("Wood_Block_0x0"), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, WoodLevelTest,
                         ::testing::Values(LevelCase{1, {"UnderlayWood1"}},
                                           LevelCase{2, {"UnderlayWood2", "UnderlayWood1"}},
                                           LevelCase{3, {"UnderlayWood3", "UnderlayWood2", "UnderlayWood1"}},
                                           // deeper than the pictures: the deepest one until it fits
                                           LevelCase{4, {"UnderlayWood3", "UnderlayWood3", "UnderlayWood2", "UnderlayWood1"}}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

TEST_F(WoodTest, OneBoardEventTakesOneLevelWhateverHitsIt) {
  Board(1, 1);
  WoodBlock& wood = PutWood(0, 0, 3);
  Frames(1);
  FieldAssistant::WoodCrush(0, 0);
  EXPECT_EQ(wood.level, 3) << "no hit counts in the event it was made in";

  session->state.eventCount = 1;
  // The first of the three takes the level from 3 to 2 and uses up event 1, so the other two
  // change nothing.
  for (int i = 0; i < 3; ++i) FieldAssistant::WoodCrush(0, 0);  // three chips of one blast
  EXPECT_EQ(wood.level, 2);
  session->state.eventCount = 2;
  FieldAssistant::WoodCrush(0, 0);
  EXPECT_EQ(wood.level, 1);
}

TEST_F(WoodTest, TheTemplatePicturesEveryLevelDifferently) {
  Board(1, 1);
  WoodBlock& wood = PutWood(0, 0, 1);
  ASSERT_EQ(wood.sprites.size(), 3u);
  for (size_t i = 0; i < wood.sprites.size(); ++i) {
    EXPECT_TRUE(engine::Resources::HasSprite(wood.sprites[i].name)) << wood.sprites[i].name;
    // Comparing with the earlier entries alone still covers each pair once: 1 with 0, then 2 with
    // 0 and 1.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(wood.sprites[i], wood.sprites[j]);
  }
}

}  // namespace
}  // namespace blockers_test

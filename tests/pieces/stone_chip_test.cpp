/*
 * Hits stones and checks that each hit short of the last takes a level off, changes the picture,
 * scores and leaves a crush effect, while the last one removes the stone after a short hold on its
 * cell. It also covers a stone set up by Initialize from the level its creator wrote. Levels start
 * at 1, and only a stone of level 1 may move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles.h"
#include "pieces/stone_chip.h"
#include "pieces_fixture.h"
#include "services/audio_content.h"
#include "services/content_assistant.h"

namespace pieces_test {
namespace {

using engine::Object;
using engine::Ref;
using engine::Scene;

class StoneChipTest : public PiecesTest {
 protected:
  void SetUp() override {
    PiecesTest::SetUp();
    RegisterAudioContent();  // the effect's own parts
    Object& catalogue = Scene::Create("Catalogue");
    // The catalogue is kept inactive until its item is in, so the component wakes with a complete
    // list.
    catalogue.SetActive(false);
    catalogue.Add<ContentAssistant>().items.push_back({engine::TemplateRef{"StoneCrush"}, "effects"});
    catalogue.SetActive(true);
  }

  // Puts the stone in the state its level calls for, since Place gives it neither pictures nor a
  // level. The level must be 1 to 3 because it picks the picture at level - 1.
  StoneChip& Stone(int x, int y, int level, float minimizing = 0) {
    StoneChip& stone = Place<StoneChip>(x, y, -1, minimizing);
    stone.sprites = {{"S1"}, {"S2"}, {"S3"}};
    stone.level = level;
    stone.sr->sprite = stone.sprites[static_cast<size_t>(level - 1)];
    stone.chip->canMove = level == 1;
    return stone;
  }
  static int Effects() { return static_cast<int>(Scene::FindAll<engine::ParticleEmitter>(true).size()); }
};

TEST_F(StoneChipTest, ALevelThreeStoneTakesThreeHitsAndFallsOnlyAtLevelOne) {
  Build(1, 1);
  StoneChip& stone = Stone(0, 0, 3, 0.3f);
  Ref<Object> handle = &stone.object();
  Frames(1);

  struct Step {
    int level;
    const char* sprite;
    bool canMove;
  };
  const Step steps[] = {{2, "S2", false}, {1, "S1", true}};
  int hit = 0;
  // No frame runs between the hits, so each change must be complete when DestroyChip returns.
  for (const Step& s : steps) {
    stone.chip->DestroyChip();
    ++hit;
    EXPECT_EQ(stone.level, s.level) << "hit " << hit;
    EXPECT_EQ(stone.sr->sprite.name, s.sprite) << "hit " << hit;
    EXPECT_EQ(stone.chip->canMove, s.canMove) << "hit " << hit;
    EXPECT_FALSE(stone.chip->destroying) << "hit " << hit;
    EXPECT_EQ(session->state.score, 30 * hit);
    EXPECT_EQ(Effects(), hit);
    EXPECT_EQ(matching(), 0);
    EXPECT_EQ(CellAt(0, 0).GetChip(), stone.chip.get());
  }

  stone.chip->DestroyChip();
  EXPECT_EQ(matching(), 1);
  EXPECT_TRUE(stone.anim->IsPlaying("Minimizing"));
  // The last hit's points are held back: the score stays at 2 x 30 until the cell is let go, then
  // reaches 90.
  EXPECT_EQ(session->state.score, 60);
  // Four frames (0.08 s) fall within the hold and six (0.12 s) beyond it.
  Frames(4);
  EXPECT_EQ(CellAt(0, 0).GetChip(), stone.chip.get());
  Frames(2);
  EXPECT_EQ(CellAt(0, 0).GetChip(), nullptr);
  EXPECT_EQ(matching(), 0);
  EXPECT_EQ(session->state.score, 90);
  EXPECT_EQ(Effects(), 3);
  EXPECT_TRUE(handle);  // shrinking
  Seconds(0.3f);
  EXPECT_FALSE(handle);
}

TEST_F(StoneChipTest, AStoneWithoutClipOrPicturesStillBreaks) {
  Build(1, 1);
  StoneChip& stone = Place<StoneChip>(0, 0, -1);
  stone.level = 4;  // past its (no) pictures
  Ref<Object> handle = &stone.object();
  Frames(1);
  for (int hit = 0; hit < 4; ++hit) stone.chip->DestroyChip();
  // Three hits bring the level from 4 down to 1; the fourth breaks the stone without lowering it
  // further, and scores as well, making 4 x 30 = 120.
  EXPECT_EQ(stone.level, 1);
  Seconds(StoneChip::settleDelay);
  // With no shrinking clip to wait for, the object goes as soon as the delay is over.
  EXPECT_FALSE(handle);
  EXPECT_EQ(session->state.score, 120);
}

// A stone made in another object's place: the creator sets the level below the stone's.
struct InitCase {
  int creatorLevel;
  int level;
  const char* sprite;
  bool canMove;
};

class StoneInitializeTest : public StoneChipTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(StoneInitializeTest, NoColourItsLevelsPictureAndMovableOnlyAtLevelOneAfterATenth) {
  const InitCase& c = GetParam();
  Build(1, 1);
  // Starts with colour 3 and, below, with canMove opposite to the expected value, so that both
  // changes made by Initialize can be seen.
  StoneChip& stone = Place<StoneChip>(0, 0, 3);
  stone.sprites = {{"S1"}, {"S2"}, {"S3"}};
  stone.chip->canMove = !c.canMove;
  stone.level = c.creatorLevel;
  // Initialize adds one to the level it finds: a creator's 0 gives a stone of level 1 with picture
  // S1. The picture changes at once, canMove only after the delay.
  stone.Initialize();

  EXPECT_EQ(stone.chip->id, -1);
  EXPECT_EQ(stone.level, c.level);
  EXPECT_EQ(stone.sr->sprite.name, c.sprite);
  Frames(4);
  EXPECT_EQ(stone.chip->canMove, !c.canMove);
  Frames(2);
  EXPECT_EQ(stone.chip->canMove, c.canMove);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoneInitializeTest,
                         ::testing::Values(InitCase{0, 1, "S1", true}, InitCase{1, 2, "S2", false},
                                           InitCase{2, 3, "S3", false}),
                         [](const auto& p) { return "FromLevel" + std::to_string(p.param.creatorLevel); });

TEST_F(StoneChipTest, TheCrushEffectAppearsWhereTheStoneIs) {
  Build(3, 2);
  // A cell away from the origin, so an effect left at its default position would fail. At level 2
  // the stone survives the hit, and the effect must appear all the same.
  StoneChip& stone = Stone(2, 1, 2);
  Frames(1);
  stone.chip->DestroyChip();
  Object* effect = Scene::Find("StoneCrush");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform.position(), CellAt(2, 1).transform().position());
}

}  // namespace
}  // namespace pieces_test

// The board's effects answer BoardEvents with pictures only, end by themselves, leave the
// game's random draws alone, and make nothing while frames are not drawn.
#include <gtest/gtest.h>

#include <string>

#include "board/board_events.h"
#include "board/cell.h"
#include "board/chip.h"
#include "effects/board_effects.h"
#include "effects/chip_looks.h"
#include "effects/combo_words.h"
#include "engine/camera.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/shake.h"
#include "engine/templates.h"
#include "game/gameplay_setup.h"
#include "platform/headless/headless_platform.h"

using engine::Vec2;

namespace {

// The fixture puts a camera and the BoardEffects object into the scene, and the tests then drive
// the effects by invoking BoardEvents and look at what is left on screen. The pointers are
// borrowed from the instantiated object and must not be used after TearDown.
class BoardEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplay();
    engine::Screen::SetSize(720, 1280);
    engine::Scene::Create("Camera").Add<engine::Camera>().orthographicSize = 6.4f;
    auto made = engine::Templates::Instantiate("BoardEffects");
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
    // with the null pointers set below.
    ASSERT_TRUE(made) << made.error();
    root = *made;
    effects = root->Get<BoardEffects>();
    words = root->Get<ComboWords>();
    looks = root->Get<ChipLooks>();
    ASSERT_TRUE(effects && words && looks);
    // One frame runs first, so each test raises its events on an object that has already been
    // through a step.
    hp.Step();
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
  }
  int Glows() const { return effects->glows->count(); }
  int Sparks() const { return effects->sparks->particleCount(); }

  platform::HeadlessPlatform hp;
  engine::Object* root = nullptr;
  BoardEffects* effects = nullptr;
  ComboWords* words = nullptr;
  ChipLooks* looks = nullptr;
};

TEST_F(BoardEffectsTest, AClearPopsInTheChipsColourAndLeavesNothingBehind) {
  engine::Random::Seed(4);
  // The state is taken after seeding and before the event, so any draw the effects make from the
  // game's generator in between shows as a difference.
  const engine::Random::State before = engine::Random::GetState();
  BoardEvents::chipCleared().Invoke({1, 2}, 2);
  EXPECT_EQ(Glows(), 1);
  EXPECT_EQ(Sparks(), effects->sparksPerClear);
  const engine::Color tint = effects->sparks->particles()[0].tint;
  EXPECT_GT(tint.b, tint.r) << "blue sparks for a blue chip";
  // All four words of the state are compared before any frame runs, so this covers what the
  // event's handlers do at once.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(engine::Random::GetState().s[i], before.s[i]);
  // The headless platform steps 1/60 s a frame, so both the glow and the sparks have one second to
  // end.
  hp.Run(60);
  EXPECT_EQ(Glows(), 0);
  EXPECT_EQ(Sparks(), 0);
}

struct BlastCase {
  const char* name;
  Blast blast;
  int glows;     // what the blast shows at once
  bool shakes;
};

class BlastEffects : public BoardEffectsTest, public ::testing::WithParamInterface<BlastCase> {};

// Only the count of glows is exact; sparks just have to be there. The 90 frames are 1.5 s, long
// enough for the longest blast and its shake to be over.
TEST_P(BlastEffects, EachBlastShowsItsShapeAndOnlyBigOnesShake) {
  const BlastCase& c = GetParam();
  BoardEvents::blast().Invoke(c.blast);
  EXPECT_EQ(Glows(), c.glows);
  EXPECT_GT(Sparks(), 0);
  EXPECT_EQ(engine::Shake::active(), c.shakes);
  hp.Run(90);
  EXPECT_EQ(Glows(), 0);
  EXPECT_EQ(Sparks(), 0);
  EXPECT_FALSE(engine::Shake::active()) << "no shake left once the board is still";
  // The offset must be exactly zero rather than small, or the world's picture would rest slightly
  // out of place.
  EXPECT_EQ(engine::Shake::Offset(), (Vec2{}));
}

// A single line adds four bars, so its count is 4 + 1 = 5, and two crossing lines give 8 + 1 = 9
// because the flash comes once. The lambda turns each case's name into the test's name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BlastEffects,
    ::testing::Values(
        // Two bars each way (a glow and a core) and a flash at the bomb.
        BlastCase{"LineAcross", {BlastKind::Line, {}, 0, true, false, 9}, 5, false},
        BlastCase{"LineBothWays", {BlastKind::Mix, {}, -1, true, true, 1}, 9, true},
        // A ring and a flash.
        BlastCase{"Area", {BlastKind::Area, {}, 3, false, false, 1}, 2, true},
        BlastCase{"Colour", {BlastKind::Colour, {}, 4, false, false, 0}, 2, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BoardEffectsTest, NothingIsMadeWhileFramesAreNotDrawn) {
  engine::SetRenderingEnabled(false);
  BoardEvents::chipCleared().Invoke({}, 0);
  BoardEvents::blast().Invoke({BlastKind::Area, {}, 0, false, false, 3});
  // With drawing on, the first of these alone would bring the chain to 1, as the next test shows,
  // so a chain of 0 proves that the event was ignored.
  for (int i = 0; i < 4; ++i) BoardEvents::matched().Invoke(1, {});
  EXPECT_EQ(Glows(), 0);
  EXPECT_EQ(Sparks(), 0);
  EXPECT_FALSE(engine::Shake::active());
  EXPECT_EQ(words->chain(), 0);
}

TEST_F(BoardEffectsTest, ComboWordsComeFromTheThirdWaveAndGrowAlongTheChain) {
  // Words are counted by their Animation components, which works only while nothing else in the
  // scene has one; the check for 0 further down would reveal it.
  const auto wordsShown = [] { return engine::Scene::FindAll<engine::Animation>().size(); };
  BoardEvents::matched().Invoke(2, {});
  BoardEvents::matched().Invoke(1, {});  // the same wave: too soon after the first
  EXPECT_EQ(words->chain(), 1);
  // Twelve frames are 0.2 s, a gap long enough for the next match to count as a new wave.
  hp.Run(12);
  BoardEvents::matched().Invoke(1, {});
  EXPECT_EQ(words->chain(), 2);
  EXPECT_EQ(wordsShown(), 0u);
  hp.Run(12);
  BoardEvents::matched().Invoke(1, {});
  EXPECT_EQ(words->chain(), 3);
  EXPECT_EQ(wordsShown(), 1u);
  EXPECT_LT(ComboWords::Growth(3), ComboWords::Growth(5));

  BoardEvents::pieceMade().Invoke({}, 2, 1);
  EXPECT_EQ(wordsShown(), 2u) << "a special piece made has its word";
  EXPECT_EQ(ComboWords::PieceWord(0), "") << "a plain chip has none";
  hp.Run(120);
  EXPECT_EQ(wordsShown(), 0u) << "each word goes once it has played";
}

// The event carries the chip, its speed and the direction of its fall. At the speed limit the
// squash is plain to see: wider across the fall and shorter along it.
TEST_F(BoardEffectsTest, ALandingChipSquashesAlongItsFallAndSpringsBackExactly) {
  engine::Object& o = engine::Scene::Create("chip");
  auto& sprite = o.Add<engine::SpriteRenderer>();
  sprite.sprite.name = "ChipRed";
  Chip& chip = o.Add<Chip>();
  BoardEvents::chipLanded().Invoke(chip, Chip::velocityLimit, {0, -1});
  hp.Step();
  EXPECT_GT(sprite.drawScale.x, 1);
  EXPECT_LT(sprite.drawScale.y, 1);
  // Shrinking about the centre would lift the chip's lower edge, so the picture is moved down to
  // make up for it.
  EXPECT_LT(sprite.drawOffset.y, 0) << "the bottom stays on the cell";
  EXPECT_EQ(o.transform.localScale, (Vec2{1, 1})) << "only the picture squashes";
  hp.Run(30);
  EXPECT_EQ(looks->squashing(), 0);
  EXPECT_EQ(sprite.drawScale, (Vec2{1, 1}));
  EXPECT_EQ(sprite.drawOffset, (Vec2{}));

  // Speed 3 lies under the threshold, so no squash is started at all, not even a small one.
  BoardEvents::chipLanded().Invoke(chip, 3, {0, -1});
  EXPECT_EQ(looks->squashing(), 0) << "a chip nudged along does not squash";
  EXPECT_EQ(ChipLooks::SquashAt(1), 0);
}

// The cell's centre is at y = 2 and its upper edge at 2.35, while the chip starts at 2.7, wholly
// above that edge.
TEST_F(BoardEffectsTest, AChipComingInShowsOnlyOnTheBoardsSideOfItsCellsEdge) {
  engine::Object& cellObject = engine::Scene::Create("cell");
  cellObject.transform.localPosition = {0, 2};
  Cell& cell = cellObject.Add<Cell>();
  engine::Object& o = engine::Scene::Create("chip");
  o.transform.localPosition = {0, 2.7f};
  auto& sprite = o.Add<engine::SpriteRenderer>();
  sprite.sprite.name = "ChipRed";
  Chip& chip = o.Add<Chip>();
  ASSERT_TRUE(chip.move);
  BoardEvents::chipEntering().Invoke(chip, cell, Side::Top);
  // A clip of zero height stands for no clipping, so the edge is worth checking only when the
  // height is positive.
  ASSERT_GT(sprite.clip.height, 0);
  EXPECT_NEAR(sprite.clip.y + sprite.clip.height, 2.35f, 1e-3) << "clipped at the cell's upper edge";
  hp.Step();
  EXPECT_EQ(looks->entering(), 1);
  // The test moves the chip by hand; the next step has to notice that it is inside, drop it from
  // the entering chips and take the clip off.
  o.transform.localPosition = {0, 2};  // wholly inside
  hp.Step();
  EXPECT_EQ(looks->entering(), 0);
  EXPECT_EQ(sprite.clip.height, 0) << "nothing left clipped";
}

}  // namespace

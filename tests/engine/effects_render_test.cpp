// What only shows: particles and tweens that draw from their own generator, the shake of the
// world's picture, backdrop canvases, confetti and rounded boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/shake.h"
#include "engine/sprite.h"
#include "engine/tween_sprites.h"
#include "engine/ui.h"
#include "engine/ui_confetti.h"
#include "platform/headless/headless_platform.h"

using namespace engine;

namespace {

// Compares all four words, because a draw from the generator need not change each of them.
bool SameState(const Random::State& a, const Random::State& b) {
  for (int i = 0; i < 4; ++i)
    if (a.s[i] != b.s[i]) return false;
  return true;
}

// 720 x 1280 pixels showing 10 world units of height: 128 pixels per unit.
class EffectsRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUI();
    Screen::SetSize(720, 1280);
    // This is half the height that is shown, so 10 units fill the 1280 pixels.
    Scene::Create("Camera").Add<Camera>().orthographicSize = 5;
  }
  void TearDown() override {
    Runtime::Shutdown();
  }
  // Returns the current draw list itself and not a copy, so a test that compares two moments has
  // to copy the first before it runs more frames.
  const std::vector<DrawItem>& Frame(int frames = 1) {
    hp.Run(frames);
    return DrawList::Current().items;
  }
  // Makes a screen canvas with one image in a plain colour, so that the colour or the place in the
  // draw list tells which canvas an item came from.
  Canvas& ScreenCanvas(const std::string& name, int order, Color color) {
    Object& o = Scene::Create(name);
    auto& canvas = o.Add<Canvas>();
    canvas.sortOrder = order;
    o.Add<RectTransform>();
    o.Add<Image>().color = color;
    return canvas;
  }
  platform::HeadlessPlatform hp;
};

TEST_F(EffectsRenderTest, ParticlesLeaveTheGamesDrawsAloneUnlessAuthoredToTakeThem) {
  Random::Seed(5);
  const Random::State before = Random::GetState();
  auto& e = Scene::Create("pops").Add<ParticleEmitter>();
  // The emitter must not start by itself, or its own particles would be counted along with the
  // eight asked for.
  e.playOnAwake = false;
  e.spin = 90;
  e.EmitAt({2, 1}, 8, {1, 0, 0, 1});
  Frame();
  EXPECT_TRUE(SameState(Random::GetState(), before)) << "a pop drew from the game's generator";
  ASSERT_EQ(e.particleCount(), 8);
  EXPECT_NEAR(e.particles()[0].position.x, 2, 0.1) << "the burst starts where it was asked for";
  EXPECT_EQ(e.particles()[0].tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(DrawList::Current().items[0].color.g, 0) << "tinted in the chip's colour";

  e.gameRandom = true;  // the blocker bursts authored before, whose draws the plays keep
  // The same emitter now takes its numbers from the game's generator, so a single particle is
  // enough to change the state saved at the start.
  e.Emit(1);
  EXPECT_FALSE(SameState(Random::GetState(), before));
}

TEST_F(EffectsRenderTest, TweensGrowFadeAndEndAfterTheirDelayAndLife) {
  auto& tweens = Scene::Create("flashes").Add<TweenSprites>();
  TweenSprites::Tween t;
  t.sprite = "flash";
  t.startSize = {1, 1};
  t.endSize = {2, 2};
  t.ease = Ease::Linear;
  t.life = 0.5f;
  t.delay = 0.1f;
  tweens.Add(t);
  // Three frames are 0.05 s, half of the delay, and nothing may be drawn until it is over.
  EXPECT_TRUE(Frame(3).empty()) << "still waiting for its delay";
  const auto& items = Frame(15);  // 18 frames: 0.2 s into its life
  ASSERT_EQ(items.size(), 1u);
  // After 18 frames, 0.3 s have passed, 0.2 s of them after the delay, which is 0.4 of the life.
  // The size is then 1.4 units, or about 179 pixels, and alpha has fallen to 0.6.
  EXPECT_NEAR(items[0].size.x, (1 + 0.4f) * 128, 1);
  EXPECT_NEAR(items[0].color.a, 0.6f, 0.02);
  Frame(30);
  EXPECT_EQ(tweens.count(), 0);
  EXPECT_TRUE(DrawList::Current().items.empty());
}

// The look changes 17 times a second, about every 3.5 frames. Frames 1 to 3 show the look of time
// 0 with alpha 1; frame 4 is past 1/17 s and shows alpha 1 - 0.0588 / 0.6, about 0.9, until the
// next step.
TEST_F(EffectsRenderTest, ATweenWithALookRateShowsEachStepsStartUntilTheNextAndEndsOnTime) {
  auto& tweens = Scene::Create("halo").Add<TweenSprites>();
  TweenSprites::Tween t;
  t.sprite = "halo";
  t.startSize = t.endSize = {1, 1};
  t.ease = Ease::Linear;
  t.life = 0.6f;
  t.lookRate = 17;  // a step of 3.5 frames of 1/60 s: no step starts on a frame
  tweens.Add(t);
  std::set<float> looks;
  for (int frame = 1; frame <= 30; ++frame) {
    const float alpha = Frame().at(0).color.a;
    const float stepStart = std::floor(static_cast<float>(frame) / 60 * 17) / 17;
    EXPECT_NEAR(alpha, 1 - stepStart / 0.6f, 1e-4) << "frame " << frame;
    looks.insert(alpha);
  }
  // Frame 30 falls in step 8, since 0.5 * 17 = 8.5, so steps 0 to 8 make nine looks. The set
  // counts them correctly only if alpha is exactly the same in all frames of a step.
  EXPECT_EQ(looks.size(), 9u) << "half a second at 17 looks a second";
  // With these, 38 frames have run, about 0.63 s. The tween ends by its life of 0.6 s, even though
  // that is no multiple of a step.
  Frame(8);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(EffectsRenderTest, AShakeMovesTheWorldsPictureButNotItsBackdropNorTheInterfaceAndThenStops) {
  Object& chip = Scene::Create("chip");
  auto& sprite = chip.Add<SpriteRenderer>();
  sprite.sprite.name = "chip";
  sprite.size = {1, 1};
  Object& back = Scene::Create("back");
  auto& backdrop = back.Add<SpriteRenderer>();
  backdrop.sprite.name = "back";
  backdrop.size = {1, 1};
  // Marks this sprite as one the shake leaves in place, though it lies in the world like the chip.
  backdrop.steady = true;
  ScreenCanvas("hud", 1, {1, 1, 1, 1});

  // This has to be a copy, because the list that Frame returns is filled anew by the frames that
  // follow.
  const std::vector<DrawItem> still = Frame();
  Shake::Add(0.1f, 0.3f);
  const std::vector<DrawItem> shaken = Frame(4);
  ASSERT_EQ(still.size(), 3u);
  ASSERT_EQ(shaken.size(), 3u);
  EXPECT_NE(shaken[0].center, still[0].center) << "the chip's picture moved";
  EXPECT_EQ(shaken[1].center, still[1].center) << "the backdrop did not";
  EXPECT_EQ(shaken[2].center, still[2].center) << "nor the interface";
  EXPECT_EQ(chip.transform.position(), (Vec2{})) << "the chip itself stays where it plays";
  // The strength of 0.1 units is the most the picture may move, which is 12.8 pixels here; the
  // rest allows for rounding.
  EXPECT_LE(Vec2::Distance(shaken[0].center, still[0].center), 0.1f * 128 + 0.01f);

  // The shake lasts 0.3 s, or 18 frames, and 24 have run by now.
  Frame(20);
  EXPECT_FALSE(Shake::active());
  EXPECT_EQ(DrawList::Current().items, still) << "the picture is exactly as before once the shake is over";
}

// The canvases are made in the opposite order to the one expected, and the chip last, so the draw
// order can only come from sortOrder: below zero before the world, zero after it.
TEST_F(EffectsRenderTest, ACanvasOfAnOrderBelowZeroIsABackdropBehindTheWorld) {
  ScreenCanvas("front", 0, {0, 0, 1, 1});
  ScreenCanvas("backdrop", -5, {1, 0, 0, 1});
  auto& s = Scene::Create("chip").Add<SpriteRenderer>();
  s.sprite.name = "chip";
  s.size = {1, 1};
  const auto& items = Frame();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(items[1].sprite, "chip");
  EXPECT_EQ(items[2].color, (Color{0, 0, 1, 1}));
}

TEST_F(EffectsRenderTest, ConfettiFallsAcrossItsBoxAndIsGoneAfterItsLife) {
  Random::Seed(9);
  const Random::State before = Random::GetState();
  Object& page = Scene::Create("page");
  page.Add<Canvas>();
  page.Add<RectTransform>();
  auto& confetti = page.Add<Confetti>();
  confetti.count = 40;
  confetti.life = 1;
  // Neither colour has any blue, so an item with blue in it could not be a piece of this confetti.
  confetti.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  confetti.Throw();
  const auto& items = Frame(20);
  EXPECT_EQ(items.size(), 40u);
  for (const DrawItem& item : items) EXPECT_TRUE(item.color.b == 0 && (item.color.r > 0 || item.color.g > 0));
  EXPECT_TRUE(SameState(Random::GetState(), before));
  // In all 80 frames have run, about 1.33 s, which is past the life of 1 s for every piece.
  Frame(60);
  EXPECT_EQ(confetti.pieceCount(), 0);
  EXPECT_TRUE(DrawList::Current().items.empty());
}

TEST_F(EffectsRenderTest, ARoundedBoxDrawsItsShadowThenItselfShadedDownwards) {
  Object& page = Scene::Create("page");
  // The reference matches the screen, so one canvas unit is one pixel and the sizes below can be
  // compared directly.
  page.Add<Canvas>().referenceResolution = {720, 1280};
  page.Add<RectTransform>();
  Object& panel = Scene::Create("panel");
  panel.transform.SetParent(&page);
  auto& rect = panel.Add<RectTransform>();
  // With both anchors at the same point the box does not stretch with its parent, so sizeDelta is
  // its whole size.
  rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  rect.sizeDelta = {400, 200};
  auto& box = panel.Add<RoundedBox>();
  box.color = {0.8f, 0.6f, 0.4f, 1};
  box.shade = 0.5f;
  box.radius = 30;
  box.outlineWidth = 4;
  box.outlineColor = {1, 1, 1, 1};
  const auto& items = Frame();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, DrawItem::Kind::RoundedBox);
  EXPECT_LT(items[0].center.y, items[1].center.y) << "the shadow falls below";
  EXPECT_EQ(items[0].color.a, 0.35f);
  EXPECT_EQ(items[1].color, box.color);
  // The second colour is the first one darkened by the shade: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(items[1].color2.r, 0.4f, 1e-6);
  EXPECT_EQ(items[1].radius, 30);
  EXPECT_EQ(items[1].outlineWidth, 4);
  EXPECT_EQ(items[1].size, (Vec2{400, 200}));
}

}  // namespace

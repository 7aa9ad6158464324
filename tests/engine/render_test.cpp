/*
 * Checks what the engine puts in its draw list, without looking at pixels. A test builds objects
 * in the scene, runs headless frames through Frame and reads the resulting DrawItems: their order,
 * positions in pixels, sizes, colours and kinds. The fixture sets up one camera, a fixed screen
 * and the sorting layers before a test and shuts the runtime down after it, because scene, screen
 * and layers are global state shared between tests. World sprites, lines and particles are covered
 * first, then the interface drawn by canvases, including a canvas placed in the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation_clip.h"
#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/json.h"
#include "engine/line.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/sorting_layers.h"
#include "engine/sprite.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "platform/headless/headless_platform.h"

using namespace engine;

namespace {

// Points the resources at this test's sprites for one test.
struct TestContent {
  // Read before the constructor's body changes the root, so it holds the old value; the destructor
  // puts it back even when a failed ASSERT leaves the test early.
  std::string before = Resources::root();
  TestContent() { Resources::SetRoot(CHIPFALL_TEST_DATA "/render"); }
  ~TestContent() { Resources::SetRoot(before); }
};

// 720 x 1280 pixels showing 10 world units of height: 128 pixels per unit, the camera's
// position at the screen centre (360, 640).
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUI();
    Screen::SetSize(720, 1280);
    // Listed from back to front: items in a later layer cover those in an earlier one whatever
    // their sortingOrder.
    SortingLayers::Set({"Default", "Background", "Field", "Chips", "Effects"});
    camera = &Scene::Create("Camera").Add<Camera>();
    // Half the visible height in world units: 2 * 5 = 10 over 1280 pixels.
    camera->orthographicSize = 5;
  }
  void TearDown() override {
    Runtime::Shutdown();
    SortingLayers::Set({"Default"});
  }

  // Adds a renderer with an explicit size of one world unit, so the named sprite needs no image on
  // disk and covers 128 x 128 pixels. The reference lets a test change the renderer between
  // frames.
  SpriteRenderer& Sprite(const std::string& name, Vec2 at = {}, std::string layer = "Default", int order = 0) {
    Object& o = Scene::Create(name);
    o.transform.localPosition = at;
    auto& s = o.Add<SpriteRenderer>();
    s.sprite.name = name;
    s.size = {1, 1};
    s.sortingLayerName = std::move(layer);
    s.sortingOrder = order;
    return s;
  }

  // Runs a whole frame, so each call also advances time and updates components. The reference is
  // to the current list, which the next call can change; tests that need items from an earlier
  // frame copy them with auto instead of const auto&.
  const std::vector<DrawItem>& Frame() {
    hp.Step();
    return DrawList::Current().items;
  }

  std::vector<std::string> SpriteOrder() {
    std::vector<std::string> names;
    // Calling this also runs a frame. An item without a sprite is listed by its text, so labels
    // show up in the expected order too.
    for (const DrawItem& item : Frame()) names.push_back(item.sprite.empty() ? item.text : item.sprite);
    return names;
  }

  platform::HeadlessPlatform hp;
  Camera* camera = nullptr;
};

// back, with order 100, still lies under field with order 5, since the layer decides first. chipB
// and chipC tie in layer and order, and creation order settles it.
TEST_F(RenderTest, WorldDrawsByLayerThenOrderThenCreation) {
  Sprite("chipB", {}, "Chips", 1);
  Sprite("field", {}, "Field", 5);
  Sprite("chipA", {}, "Chips", 0);
  Sprite("chipC", {}, "Chips", 1);
  Sprite("back", {}, "Background", 100);
  Sprite("spark", {}, "Effects", -3);
  Sprite("plain", {}, "Default", 50);
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"plain", "back", "field", "chipA", "chipB", "chipC", "spark"}));
}

TEST_F(RenderTest, ChangingTheOrderRedrawsInTheNewOrder) {
  auto& a = Sprite("a", {}, "Chips");
  Sprite("b", {}, "Chips");
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"a", "b"}));
  // The fields are changed directly after a frame has been drawn, so an order cached from that
  // frame would show up as a failure.
  a.sortingOrder = 1;
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"b", "a"}));
  a.sortingLayerName = "Background";
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RenderTest, UnknownLayerDrawsAsDefaultAndIsLoggedOnce) {
  Log::Capture cap;
  Sprite("field", {}, "Field");
  Sprite("lost", {}, "NoSuchLayer", 0);
  // lost was created second and still comes first: treated as Default, it lies below Field.
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"lost", "field"}));
  Frame();
  EXPECT_EQ(cap.lines().size(), 1u);
  EXPECT_TRUE(cap.Contains("NoSuchLayer"));
}

TEST_F(RenderTest, SpritePlacedThroughTheCamera) {
  camera->transform().localPosition = {2, 1};
  Object& parent = Scene::Create("parent");
  parent.transform.localPosition = {1, 0};
  parent.transform.localScale = {2, 1};
  auto& s = Sprite("chip");
  // False keeps the local values, so the chip's local (0, 0) lands on the parent's (1, 0) instead
  // of staying at the world origin.
  s.object().transform.SetParent(&parent, false);
  s.object().transform.localRotation = 30;
  s.size = {1, 0.5f};
  s.color = {1, 0.5f, 0.25f, 0.75f};

  const auto& items = Frame();
  ASSERT_EQ(items.size(), 1u);
  const DrawItem& d = items[0];
  EXPECT_EQ(d.kind, DrawItem::Kind::Sprite);
  EXPECT_EQ(d.sprite, "chip");
  // World (1, 0) is one unit left of and one below the camera.
  EXPECT_FLOAT_EQ(d.center.x, 360 - 128);
  EXPECT_FLOAT_EQ(d.center.y, 640 - 128);
  // Width 1 times the parent's scale 2 times 128; the height has scale 1, so 0.5 * 128 = 64.
  EXPECT_FLOAT_EQ(d.size.x, 256);
  EXPECT_FLOAT_EQ(d.size.y, 64);
  EXPECT_FLOAT_EQ(d.rotation, 30);
  EXPECT_EQ(d.color, s.color);
  EXPECT_FALSE(d.flipX);
}

TEST_F(RenderTest, NegativeScaleAndFlagsMirror) {
  struct Case {
    Vec2 scale;
    bool flipX, flipY;
    bool wantX, wantY;
  };
  // A mirror is a negative scale or a flag but not both: scale -1 with flipX set cancels out.
  const Case cases[] = {
      {{1, 1}, false, false, false, false},
      {{-1, 1}, false, false, true, false},
      {{-1, 1}, true, false, false, false},
      {{1, -2}, false, true, false, false},
      {{1, 1}, true, true, true, true},
  };
  auto& s = Sprite("chip");
  for (const Case& c : cases) {
    s.object().transform.localScale = c.scale;
    s.flipX = c.flipX;
    s.flipY = c.flipY;
    const auto& items = Frame();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].flipX, c.wantX) << c.scale.x << "," << c.scale.y;
    EXPECT_EQ(items[0].flipY, c.wantY) << c.scale.x << "," << c.scale.y;
    // Even at scale -2 the size is positive; the mirror travels in the flags alone.
    EXPECT_GT(items[0].size.y, 0);
  }
}

TEST_F(RenderTest, SpritesOffScreenAreCulled) {
  // The view spans x in [-2.8125, 2.8125] and y in [-5, 5].
  struct Case {
    Vec2 at;
    Vec2 size;
    float rotation;
    bool drawn;
  };
  // Half the width is 360 / 128 = 2.8125. A unit sprite at 3.2 starts at 2.7 and is seen, at 3.4
  // it starts at 2.9 and is not; turned by 45 degrees its half width grows to about 0.707, so it
  // starts at 2.693 and is seen again.
  const Case cases[] = {
      {{0, 0}, {1, 1}, 0, true},
      {{3.2f, 0}, {1, 1}, 0, true},    // overlaps the right edge
      {{3.4f, 0}, {1, 1}, 0, false},   // just past it
      {{0, 5.6f}, {1, 1}, 0, false},   // above the top
      {{0, -5.4f}, {1, 1}, 0, true},   // overlaps the bottom
      {{3.4f, 0}, {1, 1}, 45, true},   // its turned corner reaches in
      {{4, 0}, {3, 1}, 0, true},       // a wide one reaching in
      {{-40, 0}, {1, 1}, 0, false},
  };
  auto& s = Sprite("chip");
  for (const Case& c : cases) {
    s.object().transform.localPosition = c.at;
    s.object().transform.localRotation = c.rotation;
    s.size = c.size;
    EXPECT_EQ(Frame().size(), c.drawn ? 1u : 0u) << c.at.x << "," << c.at.y << " rot " << c.rotation;
  }
}

TEST_F(RenderTest, CullingFollowsTheCamera) {
  Sprite("chip", {10, 0});
  EXPECT_TRUE(Frame().empty());
  camera->transform().localPosition = {10, 0};
  EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(RenderTest, InactiveObjectsAndDisabledComponentsDrawNothing) {
  Object& parent = Scene::Create("parent");
  auto& child = Sprite("child");
  child.object().transform.SetParent(&parent);
  auto& other = Sprite("other");
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"child", "other"}));
  // Switching off the parent hides the child although the child itself stays active; SetEnabled
  // stops just the one component.
  parent.SetActive(false);
  other.SetEnabled(false);
  EXPECT_TRUE(Frame().empty());
  parent.SetActive(true);
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"child"}));
}

TEST_F(RenderTest, RemovedRenderersLeaveTheFrame) {
  Sprite("a");
  auto& b = Sprite("b");
  Sprite("c");
  Scene::Destroy(b.object());
  Frame();  // still drawn in the frame it is removed in
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(RenderTest, ClearColourIsTheMainCamerasBackground) {
  camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
  Frame();
  EXPECT_EQ(DrawList::Current().clearColor, camera->backgroundColor);
  camera->SetEnabled(false);
  // The sprite is at the origin, in plain view, so an empty frame comes from the camera alone.
  Sprite("chip");
  EXPECT_TRUE(Frame().empty()) << "no camera, no world";
}

TEST_F(RenderTest, SpriteSizeComesFromTheSpriteUnlessOverridden) {
  TestContent content;
  auto& s = Sprite("wide");
  // A zero size asks for the sprite's own size, which needs its image from the test content.
  s.size = {};
  auto items = Frame();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].size.x, 2 * 128);  // 200 x 100 pixels at 100 per unit
  EXPECT_FLOAT_EQ(items[0].size.y, 1 * 128);
  // With no size of its own and no sprite to take one from, nothing is drawn; the explicit size
  // below brings the item back even though the sprite is still missing.
  s.sprite.name = "missing";
  EXPECT_TRUE(Frame().empty());
  s.size = {1, 1};
  EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(RenderTest, AnimationInterfacesTintAndSwap) {
  auto& s = Sprite("chip");
  Tintable& tint = s;
  SpriteSwappable& swap = s;
  tint.SetColor({1, 0, 0, 0.5f});
  swap.SetSpriteName("bomb");
  const auto& items = Frame();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].sprite, "bomb");
  EXPECT_EQ(items[0].color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(RenderTest, ClipPosesReachWhatIsDrawn) {
  auto track = [](std::string path, ClipProperty property, ClipKey key) {
    return ClipTrack{std::move(path), property, {std::move(key)}};
  };
  AnimationClip clip;
  clip.length = 1;
  ClipKey swap;
  swap.sprite = "bomb";
  // A path names children by object name from the posed object down; an empty path is the object
  // itself. ApplyPose therefore has to run after Panel and Icon exist.
  clip.tracks = {track("", ClipProperty::Sprite, swap),
                 track("", ClipProperty::Color, ClipKey{0, {1, 0, 0, 1}, "", false}),
                 track("Panel", ClipProperty::Alpha, ClipKey{0, {0.25f}, "", false}),
                 track("Panel/Icon", ClipProperty::Sprite, swap)};
  auto& s = Sprite("chip");
  Object& canvas = Scene::Create("Panel", &s.object());
  canvas.Add<Canvas>();
  auto& group = canvas.Add<CanvasGroup>();
  Object& icon = Scene::Create("Icon", &canvas);
  icon.Add<RectTransform>();
  auto& image = icon.Add<Image>();
  clip.ApplyPose(s.object(), 0);

  EXPECT_EQ(s.sprite.name, "bomb");
  EXPECT_EQ(s.color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(group.alpha, 0.25f);
  EXPECT_EQ(image.sprite.name, "bomb");
  const auto& items = Frame();
  // The chip and the icon; Panel has no graphic of its own. The icon comes second and carries the
  // group's alpha of 0.25.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FLOAT_EQ(items[1].color.a, 0.25f);
}

TEST_F(RenderTest, LinePointsInWorldOrLocalSpace) {
  Object& o = Scene::Create("bolt");
  o.transform.localPosition = {1, 1};
  auto& line = o.Add<LineRenderer>();
  line.points = {{0, 0}, {1, 0}, {1, 2}};
  line.width = 0.25f;
  line.color = {0.5f, 0.5f, 1, 1};

  auto items = Frame();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].kind, DrawItem::Kind::Line);
  // The point (1, 2) becomes 360 + 128 = 488 and 640 + 2 * 128 = 896. The object's position (1, 1)
  // plays no part while points are in world space.
  EXPECT_EQ(items[0].points, (std::vector<Vec2>{{360, 640}, {488, 640}, {488, 896}}));
  EXPECT_FLOAT_EQ(items[0].width, 32);
  EXPECT_EQ(items[0].color, line.color);

  line.useWorldSpace = false;
  items = Frame();
  ASSERT_EQ(items.size(), 1u);
  // Now the object's (1, 1) is added, so each point moves by 128 pixels on both axes.
  EXPECT_EQ(items[0].points, (std::vector<Vec2>{{488, 768}, {616, 768}, {616, 1024}}));

  line.points = {{30, 0}, {31, 0}};
  EXPECT_TRUE(Frame().empty()) << "off screen";
  line.points = {{0, 0}};
  EXPECT_TRUE(Frame().empty()) << "one point is no line";
}

TEST_F(RenderTest, ParticlesBurstMoveAgeAndDie) {
  Random::Seed(7);
  Object& o = Scene::Create("sparks");
  auto& e = o.Add<ParticleEmitter>();
  e.sprite.name = "spark";
  e.rate = 0;
  e.burst = 5;
  e.lifetime = 0.5f;
  // With speedMin equal to speedMax and no spread, the five particles follow one path, so checking
  // the first is enough.
  e.speedMin = e.speedMax = 1;
  e.angle = 0;
  e.spread = 0;
  e.gravity = {0, -2};
  e.startSize = 1;
  e.endSize = 0.5f;
  e.startColor = {1, 1, 1, 1};
  e.endColor = {1, 1, 1, 0};
  e.sortingLayerName = "Effects";
  Sprite("chip", {}, "Chips");

  auto items = Frame();  // Start plays the burst; the first update moves it
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].sprite, "chip") << "the emitter's layer is above the chips";
  EXPECT_EQ(items[1].sprite, "spark");
  EXPECT_EQ(e.particleCount(), 5);

  hp.Run(13);  // 14 frames: about 0.233 s
  const auto& p = e.particles()[0];
  EXPECT_NEAR(p.age, 14.0f / 60, 1e-4);
  EXPECT_NEAR(p.position.x, p.age, 1e-3);
  EXPECT_LT(p.position.y, 0) << "gravity pulls down";
  items = DrawList::Current().items;
  float t = p.age / 0.5f;
  // At t = 0.233 / 0.5 = 0.467 the size is about 0.767 units or 98 pixels, and the alpha about
  // 0.533.
  EXPECT_NEAR(items[1].size.x, Lerp(1, 0.5f, t) * 128, 0.01);
  EXPECT_NEAR(items[1].color.a, 1 - t, 1e-3);

  // 34 frames in all, about 0.567 s, is past the lifetime of 0.5 s.
  hp.Run(20);
  EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(RenderTest, ParticleRateDurationAndCap) {
  Random::Seed(3);
  auto& e = Scene::Create("dust").Add<ParticleEmitter>();
  e.playOnAwake = false;
  e.rate = 30;
  e.lifetime = 10;
  e.loop = false;
  e.duration = 0.5f;
  hp.Run(3);
  EXPECT_EQ(e.particleCount(), 0) << "not playing";
  e.Play();
  // One second at 60 frames, twice the duration: emission ends by itself at 0.5 s, while the
  // lifetime of 10 s keeps the 15 particles.
  hp.Run(60);
  EXPECT_EQ(e.particleCount(), 15) << "30 per second for half a second";
  EXPECT_FALSE(e.isEmitting());
  // Emission is over, yet the remaining particles keep the emitter alive.
  EXPECT_TRUE(e.IsAlive());

  e.maxParticles = 20;
  // 15 particles exist, so only 5 of the 100 fit under the cap.
  e.Emit(100);
  EXPECT_EQ(e.particleCount(), 20);
  e.Clear();
  e.Stop();
  EXPECT_FALSE(e.IsAlive());
}

TEST_F(RenderTest, TemplatesAuthorTheWorldRenderers) {
  // Parsing looks sprites up, so the root has to be set before ParseTemplate; the template at the
  // end names a sprite that does not exist and is refused there, not when it is drawn.
  TestContent content;
  const std::string text = R"({"name": "Chip", "components": [
      {"type": "SpriteRenderer", "sprite": "wide", "color": [1, 1, 0, 1], "flipX": true,
       "sortingLayerName": "Chips", "sortingOrder": 4},
      {"type": "LineRenderer", "points": [[0, 0], [1, 1]], "width": 0.5, "useWorldSpace": false},
      {"type": "ParticleEmitter", "burst": 3, "rate": 0, "gravity": [0, -9], "sortingOrder": -1}]})";
  Result<Json> json = ParseJson(text, "templates/chip.json");
  ASSERT_TRUE(json) << json.error();
  auto parsed = Templates::ParseTemplate(*json, "templates/chip.json");
  ASSERT_TRUE(parsed) << parsed.error();
  Object& chip = *Templates::Instantiate(**parsed);
  const auto& sprite = *chip.Get<SpriteRenderer>();
  EXPECT_EQ(sprite.sprite.name, "wide");
  EXPECT_EQ(sprite.color, (Color{1, 1, 0, 1}));
  EXPECT_TRUE(sprite.flipX);
  EXPECT_EQ(sprite.sortingLayerName, "Chips");
  EXPECT_EQ(sprite.sortingOrder, 4);
  const auto& line = *chip.Get<LineRenderer>();
  EXPECT_EQ(line.points, (std::vector<Vec2>{{0, 0}, {1, 1}}));
  EXPECT_EQ(line.width, 0.5f);
  EXPECT_FALSE(line.useWorldSpace);
  const auto& emitter = *chip.Get<ParticleEmitter>();
  EXPECT_EQ(emitter.burst, 3);
  EXPECT_EQ(emitter.gravity, (Vec2{0, -9}));
  EXPECT_EQ(emitter.sortingOrder, -1);
  Frame();
  EXPECT_EQ(emitter.particleCount(), 3) << "played on its first frame";

  Result<Json> bad = ParseJson(R"({"name": "C", "components": [{"type": "SpriteRenderer", "sprite": "nope"}]})", "c.json");
  EXPECT_FALSE(Templates::ParseTemplate(*bad, "c.json"));
}

// ---- the interface over the world ----

Object& UIBox(Object& parent, const std::string& name, Vec2 at, Vec2 size) {
  // The position is an offset from the centre of the parent's box in canvas units, as the default
  // anchors leave it: at (10, -20) on a 720 x 1280 screen the centre comes to (370, 620).
  Object& o = Scene::Create(name, &parent);
  auto& rt = o.Add<RectTransform>();
  rt.anchoredPosition = at;
  rt.sizeDelta = size;
  return o;
}

// The sprite takes the object's name, so SpriteOrder lists images by the names given here.
Image& UIImage(Object& parent, const std::string& name, Vec2 at = {}, Vec2 size = {100, 100}) {
  Object& o = UIBox(parent, name, at, size);
  auto& image = o.Add<Image>();
  image.sprite.name = name;
  return image;
}

TEST_F(RenderTest, CanvasesDrawOverTheWorldBySortOrderDepthFirst) {
  Object& top = Scene::Create("top");
  top.Add<Canvas>().sortOrder = 5;
  UIImage(top, "topImage");
  Object& main = Scene::Create("main");
  main.Add<Canvas>();
  Image& panel = UIImage(main, "panel");
  UIImage(panel.object(), "inPanel");
  UIImage(main, "after");
  Sprite("chip", {}, "Chips", 100);
  // A parent comes before its children and siblings follow in order; the chip's order of 100 does
  // not lift it over a canvas.
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"chip", "panel", "inPanel", "after", "topImage"}));

  panel.object().transform.SetAsLastSibling();
  main.Get<Canvas>()->sortOrder = 10;
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"chip", "topImage", "after", "panel", "inPanel"}));
}

TEST_F(RenderTest, ImagePassesFillAndPlacementThrough) {
  Object& canvas = Scene::Create("canvas");
  canvas.Add<Canvas>();
  Image& bar = UIImage(canvas, "bar", {10, -20}, {200, 40});
  bar.fillAmount = 0.35f;
  bar.fillMethod = FillMethod::Radial360;
  bar.color = {0, 1, 0, 1};
  Image& plain = UIImage(canvas, "plain");
  plain.sprite.name.clear();

  const auto& items = Frame();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, DrawItem::Kind::Sprite);
  EXPECT_FLOAT_EQ(items[0].fillAmount, 0.35f);
  EXPECT_EQ(items[0].fillMethod, FillMethod::Radial360);
  EXPECT_EQ(items[0].center, (Vec2{370, 620}));
  EXPECT_EQ(items[0].size, (Vec2{200, 40}));
  EXPECT_EQ(items[0].color, bar.color);
  EXPECT_EQ(items[1].kind, DrawItem::Kind::Rect) << "an image without a sprite is a plain box";
}

TEST_F(RenderTest, PreserveAspectFitsTheSpriteInTheBox) {
  TestContent content;
  Object& canvas = Scene::Create("canvas");
  canvas.Add<Canvas>();
  Image& image = UIImage(canvas, "wide", {}, {100, 100});
  image.preserveAspect = true;
  auto items = Frame();
  ASSERT_EQ(items.size(), 1u);
  // The sprite is 200 x 100, so the width limits it: 100 / 200 = 0.5 and the height becomes 50.
  EXPECT_EQ(items[0].size, (Vec2{100, 50}));
  image.preserveAspect = false;
  items = Frame();
  EXPECT_EQ(items[0].size, (Vec2{100, 100}));
}

TEST_F(RenderTest, TextCarriesItsBoxAndFontSizeInPixels) {
  Screen::SetSize(1440, 2560);  // a canvas scale of 2
  Object& canvas = Scene::Create("canvas");
  canvas.Add<Canvas>();
  Object& o = UIBox(canvas, "label", {0, 100}, {300, 60});
  // The item's scale is 2 * 1.5 = 3: font 30 becomes 90 and the box 300 x 60 becomes 900 x 180.
  // The offset of 100 takes only the canvas scale, so the centre is at 1280 + 200 = 1480.
  o.transform.localScale = {1.5f, 1.5f};
  auto& text = o.Add<Text>();
  text.text = "Level 7";
  text.fontSize = 30;
  text.alignment = TextAlign::Left;
  text.color = {1, 1, 0, 1};

  auto items = Frame();
  ASSERT_EQ(items.size(), 1u);
  const DrawItem& d = items[0];
  EXPECT_EQ(d.kind, DrawItem::Kind::Text);
  EXPECT_EQ(d.text, "Level 7");
  EXPECT_EQ(d.fontSize, 90);
  EXPECT_EQ(d.size, (Vec2{900, 180}));
  EXPECT_EQ(d.center, (Vec2{720, 1480}));
  EXPECT_EQ(d.align, TextAlign::Left);
  EXPECT_EQ(d.color, text.color);

  text.text.clear();
  EXPECT_TRUE(Frame().empty());
}

TEST_F(RenderTest, CanvasGroupsMultiplyAlphaDownTheBranch) {
  Object& canvas = Scene::Create("canvas");
  canvas.Add<Canvas>();
  Object& panel = UIBox(canvas, "panel", {}, {400, 400});
  panel.Add<CanvasGroup>().alpha = 0.5f;
  Object& inner = UIBox(panel, "inner", {}, {200, 200});
  auto& innerGroup = inner.Add<CanvasGroup>();
  innerGroup.alpha = 0.4f;
  Image& deep = UIImage(inner, "deep");
  deep.color = {1, 0.5f, 1, 0.8f};
  UIImage(panel, "shallow");
  UIImage(canvas, "outside");

  auto items = Frame();
  ASSERT_EQ(items.size(), 3u);
  // Colour alpha 0.8, inner group 0.4 and panel group 0.5 make 0.16; the tolerance leaves the
  // order of the multiplications free.
  EXPECT_NEAR(items[0].color.a, 0.8f * 0.4f * 0.5f, 1e-6);
  EXPECT_FLOAT_EQ(items[0].color.g, 0.5f) << "alpha only";
  EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
  EXPECT_FLOAT_EQ(items[2].color.a, 1);

  // Leaves only the panel's group in force, so the alpha is 0.8 * 0.5 = 0.4.
  innerGroup.SetEnabled(false);
  items = Frame();
  EXPECT_NEAR(items[0].color.a, 0.8f * 0.5f, 1e-6) << "a disabled group does nothing";

  Fadable& fade = *panel.Get<CanvasGroup>();
  fade.SetAlpha(0);
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"outside"})) << "a faded-out branch draws nothing";
}

TEST_F(RenderTest, NonInteractableButtonTintsItsTarget) {
  Object& canvas = Scene::Create("canvas");
  canvas.Add<Canvas>();
  Image& face = UIImage(canvas, "face");
  auto& button = face.object().Add<Button>();
  Image& other = UIImage(canvas, "other");

  EXPECT_EQ(Frame()[0].color, Color::White());
  button.interactable = false;
  auto items = Frame();
  EXPECT_EQ(items[0].color, button.disabledColor);
  EXPECT_EQ(items[1].color, Color::White());

  // The button's own flag is on again, so the tint can come only from the group on the canvas.
  button.interactable = true;
  canvas.Add<CanvasGroup>().interactable = false;
  EXPECT_EQ(Frame()[0].color, button.disabledColor) << "a locked group looks disabled too";

  // The tint moves to the new target, and face goes back to its own colour.
  button.targetGraphic = &other;
  items = Frame();
  EXPECT_EQ(items[0].color, Color::White());
  EXPECT_EQ(items[1].color, button.disabledColor);
}

TEST_F(RenderTest, ToggleShowsItsGraphicOnlyWhileOn) {
  Object& canvas = Scene::Create("canvas");
  canvas.Add<Canvas>();
  Image& box = UIImage(canvas, "box");
  auto& toggle = box.object().Add<Toggle>();
  toggle.graphic = &UIImage(box.object(), "check");
  // A new toggle is off, so its graphic is left out although the object is active.
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"box"}));
  toggle.SetIsOn(true);
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"box", "check"}));
}

TEST_F(RenderTest, WorldCanvasDrawsInTheWorldAtItsObject) {
  // A level button: its picture, and a label canvas 100 x 50 canvas units (1 x 0.5 world units).
  auto& button = Sprite("button", {1, 2}, "Field", 0);
  Object& labels = Scene::Create("Labels", &button.object());
  auto& canvas = labels.Add<Canvas>();
  canvas.worldSpace = true;
  canvas.sortingLayerName = "Field";
  labels.Add<RectTransform>().sizeDelta = {100, 50};
  Object& number = UIBox(labels, "Number", {0, 0}, {0, 0});
  // Number's own size is zero; stretching gives it the parent's box, 100 x 50, which the sizes
  // below rely on.
  number.Get<RectTransform>()->Stretch();
  auto& text = number.Add<Text>();
  text.text = "7";
  text.fontSize = 40;
  Sprite("chip", {1, 2}, "Chips", 0);
  Object& hud = Scene::Create("Hud");
  hud.Add<Canvas>();
  UIImage(hud, "hudImage");

  auto items = Frame();
  // This runs another frame, but items is a copy, so label below still refers to valid data.
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"button", "7", "chip", "hudImage"}));
  const DrawItem& label = items[1];
  EXPECT_EQ(label.kind, DrawItem::Kind::Text);
  EXPECT_EQ(label.center, (Vec2{360 + 128, 640 + 256}));
  EXPECT_EQ(label.size, (Vec2{128, 64}));
  EXPECT_EQ(label.fontSize, 51) << "40 sprite pixels at 1.28 screen pixels each";

  button.object().transform.localScale = {2, 2};
  items = Frame();
  EXPECT_EQ(items[1].size, (Vec2{256, 128}));
  // 40 * 1.28 * 2 = 102.4, brought to a whole number as 51.2 was above.
  EXPECT_EQ(items[1].fontSize, 102);
  EXPECT_EQ(number.Get<RectTransform>()->size(), (Vec2{100, 50})) << "canvas units stay";

  button.object().transform.localPosition = {30, 0};
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"chip", "hudImage"})) << "culled with the button";
  // The screen centre lies inside the hud image's 100 x 100 box.
  EXPECT_EQ(EventSystem::Raycast({360, 640}), hud.transform.children()[0]->Get<Image>());
  button.object().transform.localPosition = {0, 0};
  Frame();
  EXPECT_EQ(EventSystem::Raycast({360 + 128, 640 + 256}), nullptr) << "the pointer passes world canvases";
}

TEST_F(RenderTest, InactiveCanvasDrawsNothing) {
  Object& canvas = Scene::Create("canvas");
  auto& c = canvas.Add<Canvas>();
  UIImage(canvas, "a");
  Image& hidden = UIImage(canvas, "hidden");
  hidden.object().SetActive(false);
  Image& off = UIImage(canvas, "off");
  off.SetEnabled(false);
  EXPECT_EQ(SpriteOrder(), (std::vector<std::string>{"a"}));
  c.SetEnabled(false);
  EXPECT_TRUE(Frame().empty());
  // Enabled again, so the next empty frame is due to the inactive object alone.
  c.SetEnabled(true);
  canvas.SetActive(false);
  EXPECT_TRUE(Frame().empty());
}

}  // namespace

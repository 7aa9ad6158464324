/*
 * Draws hand-made draw lists onto a 100 by 100 canvas and reads single pixels back. Each test
 * builds its items, passes them through Draw, which clears to black first, and probes points that
 * tell a right result from a likely wrong one. Sprites come from the test data folder, and the
 * drawer keeps its textures from one Draw to the next, which the logging and reuse tests depend
 * on.
 */
#include "platform/sdl/draw_list_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "sdl_test_support.h"

using engine::DrawItem;
using engine::DrawList;
using engine::FillMethod;
using engine::Vec2;
using platform_test::Canvas;

namespace {

class DrawListRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::SetRoot(CHIPFALL_TEST_DATA); }

  static DrawItem Sprite(const std::string& name, Vec2 center, Vec2 size) {
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.sprite = name;
    item.center = center;
    item.size = size;
    return item;
  }
  void Draw(std::initializer_list<DrawItem> items) {
    DrawList list;
    list.clearColor = {0, 0, 0, 1};
    list.items = items;
    drawer.Draw(list);
  }

  // The canvas must be declared before the drawer: the drawer is built from its renderer and has
  // to be destroyed first.
  Canvas canvas{100, 100};
  platform::DrawListRenderer drawer{canvas.renderer()};
};

TEST_F(DrawListRendererTest, RectsCountYFromTheBottomAndBlend) {
  DrawItem rect;
  rect.kind = DrawItem::Kind::Rect;
  rect.center = {20, 10};
  rect.size = {10, 10};
  rect.color = {1, 0, 0, 1};
  DrawItem faint = rect;
  faint.center = {80, 10};
  faint.color = {1, 0, 0, 0.5f};
  Draw({rect, faint});
  EXPECT_TRUE(canvas.IsRed(20, 10));
  // Row 89 is where row 10 would land if y were counted from the wrong edge (99 - 10).
  EXPECT_TRUE(canvas.IsBlack(20, 89));
  // Half-transparent red over black gives about 0.5 * 255, or 128.
  EXPECT_NEAR(canvas.At(80, 10).r, 128, 3);
}

// The points in drawn must come out red and those in empty must stay black.
struct FillCase {
  const char* name;
  FillMethod method;
  float fill;
  bool flipX;
  std::vector<Vec2> drawn, empty;
};

// A vertical fill of 0.25 shows 20 of the 80 pixels, y from 10 to 30, so the probe at 15 is red
// and the one at 50 black. Mirroring flips the picture but not the side the fill starts from. The
// radial fill goes from the bottom through the lower left, so at three quarters only the lower
// right is missing.
TEST_F(DrawListRendererTest, FillShowsItsShareOfTheSprite) {
  // The sprite covers 10..90 on both axes.
  const FillCase cases[] = {
      {"left half", FillMethod::Horizontal, 0.5f, false, {{20, 50}}, {{80, 50}}},
      {"left half when mirrored", FillMethod::Horizontal, 0.5f, true, {{20, 50}}, {{80, 50}}},
      {"bottom quarter", FillMethod::Vertical, 0.25f, false, {{50, 15}}, {{50, 50}, {50, 85}}},
      {"clockwise from the bottom: a quarter", FillMethod::Radial360, 0.25f, false,
       {{25, 25}}, {{75, 75}, {25, 75}, {75, 25}}},
      {"three quarters", FillMethod::Radial360, 0.75f, false, {{25, 25}, {25, 75}, {75, 75}}, {{75, 25}}},
      {"nothing", FillMethod::Radial360, 0, false, {}, {{25, 25}, {50, 50}}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawItem item = Sprite("solid", {50, 50}, {80, 80});
    item.fillMethod = c.method;
    item.fillAmount = c.fill;
    item.flipX = c.flipX;
    Draw({item});
    for (Vec2 p : c.drawn) EXPECT_TRUE(canvas.IsRed(int(p.x), int(p.y))) << p.x << "," << p.y;
    for (Vec2 p : c.empty) EXPECT_TRUE(canvas.IsBlack(int(p.x), int(p.y))) << p.x << "," << p.y;
  }
}

TEST_F(DrawListRendererTest, RotationTurnsCounterClockwiseAndFlipMirrors) {
  // "halves" is red on its left, blue on its right.
  DrawItem turned = Sprite("halves", {50, 50}, {80, 80});
  turned.rotation = 90;
  Draw({turned});
  // A quarter turn counter-clockwise carries the red left half to the bottom.
  EXPECT_TRUE(canvas.IsRed(50, 25));
  EXPECT_TRUE(canvas.IsBlue(50, 75));

  DrawItem mirrored = Sprite("halves", {50, 50}, {80, 80});
  mirrored.flipX = true;
  Draw({mirrored});
  EXPECT_TRUE(canvas.IsBlue(25, 50));
  EXPECT_TRUE(canvas.IsRed(75, 50));
}

TEST_F(DrawListRendererTest, ColourTintsTheSprite) {
  DrawItem cyan = Sprite("solid", {25, 50}, {40, 40});
  cyan.color = {0, 1, 1, 1};  // red times cyan is black
  DrawItem half = Sprite("solid", {75, 50}, {40, 40});
  half.color = {1, 1, 1, 0.5f};
  Draw({cyan, half});
  EXPECT_TRUE(canvas.IsBlack(25, 50));
  EXPECT_NEAR(canvas.At(75, 50).r, 128, 3);
}

TEST_F(DrawListRendererTest, AMissingOrBrokenSpriteIsLoggedOnceAndDrawsNothing) {
  engine::Log::Capture cap;
  // Drawing both sprites twice shows that a failed load is remembered and not reported again.
  for (int i = 0; i < 2; ++i) Draw({Sprite("nope", {50, 50}, {80, 80}), Sprite("broken", {50, 50}, {80, 80})});
  EXPECT_TRUE(canvas.IsBlack(50, 50));
  int nope = 0, broken = 0;
  for (const std::string& line : cap.lines()) {
    nope += line.find("'nope'") != std::string::npos;
    broken += line.find("'broken'") != std::string::npos;
  }
  EXPECT_EQ(nope, 1);
  EXPECT_EQ(broken, 1);
}

// By the steps checked in sdl_helpers_test.cpp, 100 and 104 pixels both round up to a raster of
// 108 and share a texture. 200 needs a larger one, and the first stays cached, which makes two.
TEST_F(DrawListRendererTest, SvgsAreRasterisedInSizeStepsAndReused) {
  Draw({Sprite("solid", {50, 50}, {100, 100})});
  Draw({Sprite("solid", {50, 50}, {104, 104})});
  EXPECT_EQ(drawer.sprites().textureCount(), 1u);
  Draw({Sprite("solid", {50, 50}, {200, 200})});
  EXPECT_EQ(drawer.sprites().textureCount(), 2u);
}

TEST_F(DrawListRendererTest, LinesAreThickWithFilledCorners) {
  DrawItem line;
  line.kind = DrawItem::Kind::Line;
  line.points = {{10, 20}, {50, 20}, {50, 80}};
  line.width = 10;
  line.color = {1, 0, 0, 1};
  Draw({line});
  EXPECT_TRUE(canvas.IsRed(30, 20));
  // With a width of 10 the horizontal part covers y from 15 to 25, so 23 is inside and 28 outside.
  EXPECT_TRUE(canvas.IsRed(30, 23));
  EXPECT_TRUE(canvas.IsBlack(30, 28));
  // This point lies past the end of both segments, so only the join can colour it.
  EXPECT_TRUE(canvas.IsRed(52, 18));  // the bevel on the outside of the bend
  EXPECT_TRUE(canvas.IsRed(50, 70));
  EXPECT_TRUE(canvas.IsBlack(60, 70));
}

}  // namespace

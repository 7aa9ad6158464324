#include "platform/sdl/draw_list_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "support/temp_folder.h"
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

// What lies under an opaque rectangle or picture over the whole screen is neither drawn nor
// loaded; a cover that lets anything through, or leaves an edge, draws what is under it.
TEST_F(DrawListRendererTest, NothingUnderAnOpaqueCoverIsDrawnOrLoaded) {
  struct Case {
    const char* name;
    bool picture;  // else a rectangle
    float alpha;
    Vec2 size;
    bool under;  // drawn
  } cases[] = {{"opaque over all", false, 1, {100, 100}, false},
               {"see-through", false, 0.5f, {100, 100}, true},
               {"an edge left", false, 1, {100, 98}, true},
               {"an opaque picture over all", true, 1, {100, 100}, false},
               {"a picture faded", true, 0.5f, {100, 100}, true},
               {"a see-through picture", true, 1, {100, 100}, true},
               {"a picture that leaves an edge", true, 1, {98, 100}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::DrawListRenderer fresh(canvas.renderer());
    DrawItem cover;
    cover.kind = DrawItem::Kind::Rect;
    cover.center = {50, 50};
    cover.size = c.size;
    cover.color = {0, 0, 1, c.alpha};
    if (c.picture) {
      cover = Sprite(c.name == std::string("a see-through picture") ? "dot" : "blue", {50, 50}, c.size);
      cover.color.a = c.alpha;
    }
    DrawItem over = Sprite("solid", {50, 80}, {10, 10});
    DrawList list;
    list.clearColor = {0, 0, 0, 1};
    list.items = {Sprite("solid", {50, 50}, {40, 40}), cover, over};
    fresh.Draw(list);
    // The one over the cover, the cover's own and the one under it if drawn.
    EXPECT_EQ(fresh.sprites().textureCount(), 1 + c.picture + c.under);
    EXPECT_TRUE(canvas.IsRed(50, 80));
    EXPECT_EQ(canvas.IsBlue(50, 50), c.alpha == 1);
  }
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

// A tint drawn again comes from a tinted copy of the picture: it looks as the first draw did,
// edges and all, over what lies under it.
TEST_F(DrawListRendererTest, ASeeThroughSpriteTintedAgainLooksTheSame) {
  DrawItem back;
  back.kind = DrawItem::Kind::Rect;
  back.center = {50, 50};
  back.size = {100, 100};
  back.color = {0.3f, 0.6f, 0.2f, 1};
  const engine::Color tints[] = {{1, 0.5f, 0.2f, 1}, {1, 1, 1, 0.45f}, {0.2f, 0.9f, 1, 0.7f}};
  for (const engine::Color& tint : tints) {
    SCOPED_TRACE(testing::Message() << tint.r << " " << tint.g << " " << tint.b << " " << tint.a);
    DrawItem dot = Sprite("dot", {50, 50}, {40, 40});
    dot.color = tint;
    Draw({back, dot});
    std::vector<platform_test::Rgba> first;
    for (int y = 25; y < 75; ++y)
      for (int x = 25; x < 75; ++x) first.push_back(canvas.At(x, y));
    for (int again = 0; again < 3; ++again) {
      Draw({back, dot});
      int differing = 0;
      for (int y = 25, i = 0; y < 75; ++y)
        for (int x = 25; x < 75; ++x, ++i) {
          const platform_test::Rgba a = canvas.At(x, y), b = first[static_cast<size_t>(i)];
          differing += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
        }
      EXPECT_EQ(differing, 0);
    }
    EXPECT_NEAR(canvas.At(50, 50).b, std::lround(255 * tint.b * tint.a + 0.2f * 255 * (1 - tint.a)), 3);
  }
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

int TextureWidth(SDL_Texture* t) {
  int w = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
  return w;
}

// A sprite is rasterised at its drawn size when first drawn and once a size stays; a size that
// passes is drawn from the next size step; a whole redraw keeps only what it drew.
TEST_F(DrawListRendererTest, SvgsAreRasterisedAtTheSizeTheyStayAt) {
  platform::SpriteTextures& sprites = drawer.sprites();
  sprites.StartDraw();
  EXPECT_EQ(TextureWidth(sprites.Get("solid", {100, 100})), 100);
  sprites.StartDraw();
  EXPECT_EQ(TextureWidth(sprites.Get("solid", {104, 104})), platform::SvgRasterSize(104));
  EXPECT_EQ(TextureWidth(sprites.Get("solid", {104, 104})), platform::SvgRasterSize(104));  // same draw
  sprites.StartDraw();
  EXPECT_EQ(TextureWidth(sprites.Get("solid", {104, 104})), 104);
  EXPECT_EQ(sprites.textureCount(), 3u);
  Draw({Sprite("solid", {50, 50}, {104, 104})});
  EXPECT_EQ(sprites.textureCount(), 1u);
}

std::string SolidSvg() {
  std::ifstream in(std::string(CHIPFALL_TEST_DATA) + "/sprites/solid.svg", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A raster kept on disk is drawn only while it is whole and made from the SVG as it is now;
// otherwise the sprite is rasterised again (red) and the file written anew.
// A bounce that repeats its sizes is drawn one to one from its second round on; a size that
// came up once only is still drawn from its step.
TEST_F(DrawListRendererTest, ASizeThatComesBackIsRasterisedAtIt) {
  platform::SpriteTextures& sprites = drawer.sprites();
  const float bounce[] = {100, 104, 110, 96};
  for (float size : bounce) {
    sprites.StartDraw();
    sprites.Get("solid", {size, size});
  }
  for (float size : bounce) {
    SCOPED_TRACE(size);
    sprites.StartDraw();
    EXPECT_EQ(TextureWidth(sprites.Get("solid", {size, size})), static_cast<int>(size));
  }
  sprites.StartDraw();
  EXPECT_EQ(TextureWidth(sprites.Get("solid", {90, 90})), platform::SvgRasterSize(90));
}

TEST_F(DrawListRendererTest, RastersOnDiskAreUsedOnlyWhenTheyMatch) {
  struct Case {
    const char* name;
    bool sameSvg;
    size_t keepBytes;  // of the stored file; 0: all of it
    bool blue;
  };
  const Case cases[] = {
      {"stored", true, 0, true},
      {"the SVG was edited since", false, 0, false},
      {"cut short", true, 100, false},
  };
  const test_support::TempFolder temp;
  const std::filesystem::path folder = temp / "sprite_cache";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    platform::SpriteDiskCache disk(folder);
    const uint64_t key = platform::SpriteDiskCache::Key(c.sameSvg ? SolidSvg() : SolidSvg() + " ");
    std::vector<Uint32> blue(30 * 30, 0xff0000ffu);
    disk.Write("solid", 30, 30, key, 30, 30, blue.data(), 30 * 4, true);
    const std::filesystem::path file = folder / "solid-30x30.argb";
    ASSERT_TRUE(std::filesystem::exists(file));
    if (c.keepBytes) std::filesystem::resize_file(file, c.keepBytes);

    platform::DrawListRenderer fresh(canvas.renderer(), platform::SpriteDiskCache(folder));
    DrawList list;
    list.clearColor = {0, 0, 0, 1};
    list.items = {Sprite("solid", {50, 50}, {30, 30})};
    fresh.Draw(list);
    EXPECT_EQ(canvas.IsBlue(50, 50), c.blue);
    EXPECT_EQ(canvas.IsRed(50, 50), !c.blue);
    if (!c.blue) {
      EXPECT_EQ(std::filesystem::file_size(file), 32u + 30 * 30 * 4);  // written again, whole
      platform::SpriteDiskCache::Reader again = *disk.Open("solid", 30, 30, platform::SpriteDiskCache::Key(SolidSvg()));
      std::vector<Uint32> pixels(30 * 30);
      EXPECT_TRUE(again.Pixels(pixels.data(), 30 * 4));
      EXPECT_EQ(pixels[0], 0xffff0000u);
    }
  }
}

// Whether every pixel of a raster is opaque comes back from the disk with it: an opaque picture
// is drawn as a copy and covers what is under it.
TEST_F(DrawListRendererTest, ARasterOnDiskKeepsWhetherItIsOpaque) {
  const test_support::TempFolder temp;
  for (const bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "opaque" : "see-through");
    platform::SpriteDiskCache disk(temp / (opaque ? "opaque" : "see-through"));
    std::vector<Uint32> pixels(30 * 30, opaque ? 0xff0000ffu : 0x800000ffu);
    disk.Write("solid", 30, 30, platform::SpriteDiskCache::Key(SolidSvg()), 30, 30, pixels.data(), 30 * 4, opaque);
    platform::DrawListRenderer fresh(canvas.renderer(), disk);
    fresh.sprites().StartDraw();
    EXPECT_EQ(platform::SpriteTextures::Opaque(fresh.sprites().Get("solid", {30, 30})), opaque);
  }
}

// A picture far bigger than the part on screen (a backdrop wider than a portrait window) is
// kept as that part alone once its raster is on disk, and shows the same pixels; one that
// moves is drawn whole.
TEST_F(DrawListRendererTest, ABigPictureReachingPastTheScreenKeepsOnlyItsPartOnScreen) {
  const test_support::TempFolder temp;
  platform::DrawListRenderer fresh(canvas.renderer(), platform::SpriteDiskCache(temp / "sprites"));
  DrawList list;
  list.clearColor = {0, 0, 0, 1};
  list.items = {Sprite("halves", {50, 50}, {200, 200})};  // x -50 to 150: red, then blue from 50
  auto widthKept = [&] {  // of the texture the last draw drew the picture from
    int w = 0;
    SDL_Texture* part = fresh.sprites().GetPart("halves", {200, 200}, {50, 50, 100, 100}).texture;
    SDL_QueryTexture(fresh.sprites().textureCount() == 1 ? part : nullptr, nullptr, nullptr, &w, nullptr);
    return w;
  };
  fresh.Draw(list);  // rasterised whole, and kept on disk
  EXPECT_EQ(widthKept(), 200);
  fresh.Draw(list);
  EXPECT_EQ(widthKept(), 100);
  EXPECT_TRUE(canvas.IsRed(2, 50));
  EXPECT_TRUE(canvas.IsRed(48, 50));
  EXPECT_TRUE(canvas.IsBlue(52, 50));
  EXPECT_TRUE(canvas.IsBlue(97, 50));

  list.items[0].center.x = 60;  // on the move
  fresh.Draw(list);
  EXPECT_TRUE(canvas.IsRed(57, 50));
  EXPECT_TRUE(canvas.IsBlue(62, 50));
  int w = 0;
  SDL_QueryTexture(fresh.sprites().Get("halves", {200, 200}), nullptr, nullptr, &w, nullptr);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(fresh.sprites().textureCount(), 1u);
}

// Drawing only what changed leaves the same pixels as drawing the new list whole: items that
// change, move, come and go, under and over others, scaled, rotated and one to one.
TEST_F(DrawListRendererTest, DrawingOnlyTheChangesMatchesAWholeRedraw) {
  DrawItem back;
  back.kind = DrawItem::Kind::Rect;
  back.center = {100, 100};
  back.size = {200, 200};
  back.color = {0.2f, 0.3f, 0.4f, 1};
  DrawItem tile = Sprite("halves", {30, 30}, {20, 20});
  DrawItem big = Sprite("halves", {60, 60}, {37.5f, 41});
  DrawItem turned = Sprite("solid", {70, 25}, {16, 16});
  turned.rotation = 30;
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.text = "7";
  text.center = {20, 80};
  text.size = {30, 20};
  text.color = {1, 1, 1, 1};
  const std::vector<DrawItem> before{back, tile, big, turned, text};
  auto with = [&](auto change) {
    std::vector<DrawItem> items = before;
    change(items);
    return items;
  };
  struct Case {
    const char* name;
    std::vector<DrawItem> after;
  };
  const Case cases[] = {
      {"a tile fades", with([](auto& v) { v[1].color.a = 0.4f; })},
      {"a tile moves under another", with([](auto& v) { v[1].center = {50, 52}; })},
      {"the turned one turns on", with([](auto& v) { v[3].rotation = 75; })},
      {"the text changes", with([](auto& v) { v[4].text = "12"; })},
      {"a tile goes", with([](auto& v) { v.erase(v.begin() + 1); })},
      {"a tile comes on top", with([&](auto& v) { v.push_back(Sprite("solid", {45, 45}, {12, 12})); })},
      {"two tiles corner to corner fade", with([](auto& v) { v[1].color.a = 0.4f, v[2].color.a = 0.6f; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList first, second;
    first.clearColor = second.clearColor = {0, 0, 0, 1};
    first.items = before;
    second.items = c.after;
    // Twice, so sizes that stay have their own rasters in both pictures.
    Canvas whole(200, 200), partial(200, 200);
    platform::DrawListRenderer wholeDrawer(whole.renderer());
    wholeDrawer.Draw(second);
    wholeDrawer.Draw(second);
    platform::DrawListRenderer changes(partial.renderer());
    changes.Draw(first);
    changes.Draw(second);
    changes.Draw(first);
    const std::vector<SDL_Rect> boxes = changes.DrawChanges(first, second);
    int drawn = 0;
    for (const SDL_Rect& box : boxes) drawn += box.w * box.h;
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 200 * 200 / 3);
    int differing = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        auto a = partial.At(x, y), b = whole.At(x, y);
        differing += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(changes.DrawChanges(second, second).empty());  // nothing changed: nothing drawn
  }
}

// Two changes far apart are drawn in a box each, not in the one box around both.
TEST_F(DrawListRendererTest, ChangesFarApartAreDrawnApart) {
  DrawList first, second;
  first.clearColor = second.clearColor = {0, 0, 0, 1};
  first.items = {Sprite("solid", {10, 10}, {8, 8}), Sprite("solid", {90, 90}, {8, 8})};
  second.items = first.items;
  second.items[0].color.a = second.items[1].color.a = 0.5f;
  drawer.Draw(first);
  const std::vector<SDL_Rect> boxes = drawer.DrawChanges(first, second);
  ASSERT_EQ(boxes.size(), 2u);
  for (const SDL_Rect& box : boxes) EXPECT_LT(box.w * box.h, 20 * 20);
  EXPECT_NEAR(canvas.At(90, 90).r, 128, 3);
}

// Two changes that touch corner to corner are drawn in a box each too: the box round both
// would be mostly the corners between them.
TEST_F(DrawListRendererTest, ChangesCornerToCornerAreDrawnApart) {
  DrawList first, second;
  first.clearColor = second.clearColor = {0, 0, 0, 1};
  first.items = {Sprite("dot", {20, 20}, {24, 24}), Sprite("dot", {42, 42}, {24, 24})};
  second.items = first.items;
  second.items[0].color.a = second.items[1].color.a = 0.5f;
  drawer.Draw(first);
  const std::vector<SDL_Rect> boxes = drawer.DrawChanges(first, second);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(SDL_HasIntersection(&boxes[0], &boxes[1]));
  EXPECT_NEAR(canvas.At(20, 20).b, 128, 3);
  EXPECT_NEAR(canvas.At(42, 42).b, 128, 3);
}

// A scaled sprite that reaches past the screen's edge is taken into its box once: the part on
// the screen is all there is to draw.
TEST_F(DrawListRendererTest, AScaledSpritePastTheEdgeEndsTheBoxAtTheEdge) {
  DrawList first, second;
  first.clearColor = second.clearColor = {0, 0, 0, 1};
  first.items = {Sprite("halves", {95, 50}, {37.5f, 41})};
  second.items = {Sprite("halves", {95, 50}, {40, 44})};  // a passing size: drawn scaled
  drawer.Draw(first);
  const std::vector<SDL_Rect> boxes = drawer.DrawChanges(first, second);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].x + boxes[0].w, 100);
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

TEST_F(DrawListRendererTest, RoundedBoxesCutTheirCornersBlendDownwardsAndSoftenTheirEdge) {
  DrawItem box;
  box.kind = DrawItem::Kind::RoundedBox;
  box.center = {50, 50};
  box.size = {80, 60};
  box.radius = 20;
  box.color = {1, 0, 0, 1};
  box.color2 = {0, 0, 1, 1};
  box.outline = {1, 1, 1, 1};
  box.outlineWidth = 3;
  // Drawn as triangles the first time, then twice from the picture made of it.
  for (size_t pictures : {0u, 1u, 1u}) {
    Draw({box});
    EXPECT_EQ(drawer.boxes().textureCount(), pictures);
    EXPECT_TRUE(canvas.IsBlack(11, 21)) << "the corner is cut";
    EXPECT_GT(canvas.At(50, 75).r, 180) << "red at the top";
    EXPECT_GT(canvas.At(50, 25).b, 180) << "blue at the bottom";
    auto edge = canvas.At(50, 79);
    EXPECT_TRUE(edge.r > 200 && edge.g > 200 && edge.b > 200) << "the outline";
    EXPECT_TRUE(canvas.IsBlack(50, 82));
    EXPECT_TRUE(canvas.IsBlack(95, 95));
  }
}

TEST_F(DrawListRendererTest, AClippedItemShowsOnlyInsideItsClipAndTheNextIsWhole) {
  DrawItem rect;
  rect.kind = DrawItem::Kind::Rect;
  rect.center = {50, 50};
  rect.size = {60, 60};
  rect.color = {1, 0, 0, 1};
  rect.clip = {0, 0, 100, 50};  // the lower half
  DrawItem whole = rect;
  whole.clip = {};
  whole.center = {50, 10};
  whole.size = {10, 10};
  whole.color = {0, 0, 1, 1};
  Draw({rect, whole});
  EXPECT_TRUE(canvas.IsRed(50, 40));
  EXPECT_TRUE(canvas.IsBlack(50, 60));
  EXPECT_TRUE(canvas.IsBlue(50, 10));
}

}  // namespace

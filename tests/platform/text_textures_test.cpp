/*
 * Draws text on a 200 x 60 software canvas and judges its place by where the bright pixels fall,
 * then asks the texture cache directly how many textures it holds. The TextTest cases need the
 * DejaVu Sans font and are skipped without it; the last test stands outside that fixture and runs
 * either way.
 */
#include "platform/sdl/text_textures.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "platform/sdl/draw_list_renderer.h"
#include "sdl_test_support.h"

using engine::DrawItem;
using engine::TextAlign;
using platform_test::Canvas;

namespace {

// Columns of the canvas holding any bright pixel of the text.
std::pair<int, int> InkColumns(const Canvas& canvas) {
  // Both stay -1 on a canvas without ink, which fails the lower bounds of the alignment cases, so
  // text that was not drawn cannot pass.
  int first = -1, last = -1;
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 60; ++y)
      if (canvas.At(x, y).r > 128) {
        if (first < 0) first = x;
        last = x;
        // Leaves this column only: one bright pixel is enough to count it, and the outer loop goes
        // on to find the last one.
        break;
      }
  return {first, last};
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (platform::FindDejaVuSans().empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }
  Canvas canvas{200, 60};
};

TEST_F(TextTest, AlignmentPlacesTheTextInItsBox) {
  platform::DrawListRenderer drawer(canvas.renderer());
  struct Case {
    TextAlign align;
    int minFirst, maxFirst, minLast, maxLast;
  } cases[] = {
      {TextAlign::Left, 0, 12, 20, 100},
      {TextAlign::Right, 100, 180, 188, 200},
      {TextAlign::Center, 50, 100, 100, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.text = "HHH";
    text.fontSize = 24;
    text.center = {100, 30};
    // Centred on x = 100, a box 200 wide spans the whole canvas, so left and right aligned text
    // must reach close to its edges.
    text.size = {200, 40};
    text.align = c.align;
    engine::DrawList list;
    // One canvas serves all the cases, so each draw has to wipe the one before: ink left over from
    // Left would put Right's first column far below 100.
    list.clearColor = {0, 0, 0, 1};
    list.items = {text};
    drawer.Draw(list);
    auto [first, last] = InkColumns(canvas);
    EXPECT_GE(first, c.minFirst);
    EXPECT_LE(first, c.maxFirst);
    EXPECT_GE(last, c.minLast);
    EXPECT_LT(last, c.maxLast);
  }
}

// Rows of the canvas holding any bright pixel of the text.
std::pair<int, int> InkRows(const Canvas& canvas) {
  int first = -1, last = -1;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (canvas.At(x, y).r > 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}

// A clock in a box too narrow for it: wrapped it takes two lines, unwrapped it stays on one,
// drawn smaller so that it fits the box.
TEST_F(TextTest, AnUnwrappedTextStaysOnOneLineInsideItsBox) {
  platform::DrawListRenderer drawer(canvas.renderer());
  for (bool wrap : {true, false}) {
    SCOPED_TRACE(wrap);
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.text = "12:34 left";
    text.fontSize = 24;
    text.center = {100, 30};
    text.size = {80, 60};
    text.wrap = wrap;
    engine::DrawList list;
    list.clearColor = {0, 0, 0, 1};
    list.items = {text};
    drawer.Draw(list);
    // Canvas rows count upward from the lower edge, so top receives the lowest inked row and
    // bottom the highest, and the difference is positive.
    auto [top, bottom] = InkRows(canvas);
    auto [first, last] = InkColumns(canvas);
    if (wrap) {
      EXPECT_GT(bottom - top, 30) << "two lines";
    } else {
      EXPECT_LT(bottom - top, 24) << "one line";
      // The box is 80 wide around x = 100, so it covers columns 60 to 140.
      EXPECT_GE(first, 60);
      EXPECT_LE(last, 140);
    }
  }
}

TEST_F(TextTest, TheCacheStaysBounded) {
  platform::TextTextures texts(canvas.renderer());
  // A counter ticking, a text a frame.
  for (int i = 0; i < 300; ++i) {
    texts.StartDraw();
    texts.Get("score " + std::to_string(i), 16, {255, 255, 255, 255}, 0, TextAlign::Center);
  }
  EXPECT_LE(texts.textureCount(), 256u);
  // A cache emptied whole on reaching 256 would hold only some 44 of the 300 texts here; more than
  // 200 shows that old ones go gradually.
  EXPECT_GT(texts.textureCount(), 200u);
  // Alpha is not part of the key: a fading label keeps its texture.
  const auto* a = texts.Get("fade", 16, {255, 0, 0, 255}, 0, TextAlign::Center);
  const auto* b = texts.Get("fade", 16, {255, 0, 0, 40}, 0, TextAlign::Center);
  EXPECT_EQ(a, b);
}

TEST(TextWithoutFont, SaysSoOnceAndDrawsNothing) {
  Canvas canvas(10, 10);
  // Made before the textures, so that a message logged while they are constructed is caught too.
  engine::Log::Capture cap;
  platform::TextTextures texts(canvas.renderer(), "");
  EXPECT_EQ(texts.Get("a", 12, {255, 255, 255, 255}, 0, TextAlign::Left), nullptr);
  // Another text and size make this a new request, yet the log must still hold a single line after
  // both.
  EXPECT_EQ(texts.Get("b", 14, {255, 255, 255, 255}, 0, TextAlign::Left), nullptr);
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_TRUE(cap.Contains("DejaVu Sans not found"));
}

}  // namespace

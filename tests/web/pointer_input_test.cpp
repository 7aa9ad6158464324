/*
 * Feeds browser-style pointer events to PointerInput and reads the outcome through the engine's
 * static Input. Events carry CSS pixels measured from the top left, while the game sees canvas
 * pixels measured from the bottom left. Button and touch states are read after Input::BeginFrame,
 * so tests send events, begin a frame and then query. Input is shared by the whole process, which
 * is why it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/input.h"
#include "platform/web/pointer_input.h"

namespace platform {
namespace {

using Type = PointerEvent::Type;

class PointerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    // A 400 x 700 CSS-pixel canvas on a screen of twice the density.
    input.SetViewport(400, 700, 800, 1400);
  }
  void TearDown() override { engine::Input::Reset(); }

  // Drops Handle's return value; tests that care whether an event was accepted call Handle
  // themselves.
  void Send(Type type, int id, bool touch, float x, float y, int button = 0) {
    input.Handle({type, id, touch, button, x, y});
  }
  PointerInput input;
};

TEST_F(PointerInputTest, CssPixelsFromTheTopBecomeCanvasPixelsFromTheBottom) {
  EXPECT_EQ(input.ToPixels(0, 0), (engine::Vec2{0, 1400}));
  EXPECT_EQ(input.ToPixels(400, 700), (engine::Vec2{800, 0}));
  // The scale is 800 / 400 = 2, so x is 100 * 2 = 200 and y is (700 - 350) * 2 = 700.
  EXPECT_EQ(input.ToPixels(100, 350), (engine::Vec2{200, 700}));
}

TEST_F(PointerInputTest, TheMouseButtonsTakeTheGamesNumbers) {
  struct Case {
    int domButton;
    int gameButton;  // -1: not a button the game knows
  };
  // The browser numbers the middle button 1 and the right one 2; the game has them the other way
  // round.
  for (Case c : {Case{0, 0}, Case{1, 2}, Case{2, 1}, Case{3, -1}}) {
    // No Up is sent, so without the reset the previous case's button would still be held.
    engine::Input::Reset();
    Send(Type::Down, 1, false, 10, 10, c.domButton);
    engine::Input::BeginFrame();
    // For an unknown button gameButton is -1, which equals no b, so all three must read as not
    // pressed.
    for (int b = 0; b < 3; ++b) EXPECT_EQ(engine::Input::GetMouseButtonDown(b), b == c.gameButton) << c.domButton;
  }
}

TEST_F(PointerInputTest, AMouseDragMovesThePointerWithTheButtonHeld) {
  Send(Type::Down, 1, false, 100, 100);
  engine::Input::BeginFrame();
  Send(Type::Move, 1, false, 150, 100);
  engine::Input::BeginFrame();
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  EXPECT_EQ(engine::Input::mousePosition(), (engine::Vec2{300, 1200}));
  EXPECT_FALSE(engine::Input::touchSupported());
  Send(Type::Up, 1, false, 150, 100);
  engine::Input::BeginFrame();
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
}

TEST_F(PointerInputTest, FingersTakeTheLowestFreeIdsAndTheFirstOneMovesThePointer) {
  Send(Type::Down, 17, true, 100, 100);
  Send(Type::Down, 23, true, 200, 200);
  engine::Input::BeginFrame();
  ASSERT_EQ(engine::Input::touchCount(), 2);
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(engine::Input::GetTouch(1).fingerId, 1);
  EXPECT_TRUE(engine::Input::touchSupported());
  // The pointer follows the first finger, not the second.
  EXPECT_EQ(engine::Input::mousePosition(), (engine::Vec2{200, 1200}));

  // The lift gets a frame of its own before the next finger lands, so id 0 is free by then; the
  // finger with id 1 is still down.
  Send(Type::Up, 17, true, 100, 100);
  engine::Input::BeginFrame();
  Send(Type::Down, 31, true, 300, 300);  // a new finger takes the free id 0
  engine::Input::BeginFrame();
  bool found = false;
  // Searches by finger id rather than assuming an order among the touches.
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    engine::Touch t = engine::Input::GetTouch(i);
    if (t.fingerId == 0) {
      found = true;
      EXPECT_EQ(t.position, (engine::Vec2{600, 800}));
      EXPECT_EQ(t.phase, engine::TouchPhase::Began);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(PointerInputTest, AFingerNotSeenComingDownIsIgnoredAndACancelEndsOne) {
  EXPECT_FALSE(input.Handle({Type::Move, 5, true, 0, 10, 10}));
  EXPECT_FALSE(input.Handle({Type::Up, 5, true, 0, 10, 10}));
  Send(Type::Down, 6, true, 10, 10);
  engine::Input::BeginFrame();
  Send(Type::Cancel, 6, true, 10, 10);
  engine::Input::BeginFrame();
  // A canceled touch is still listed for one frame, so the game can see how it ended.
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Canceled);
  EXPECT_FALSE(input.Handle({Type::Move, 6, true, 0, 12, 12}));  // gone with the cancel
}

TEST_F(PointerInputTest, TheGameReadsTheDeviceUsedLast) {
  Send(Type::Down, 1, true, 10, 10);
  // Changes as soon as the event is handled, with no BeginFrame in between.
  EXPECT_TRUE(engine::Input::touchSupported());
  Send(Type::Down, 2, false, 10, 10);
  EXPECT_FALSE(engine::Input::touchSupported());
}

}  // namespace
}  // namespace platform

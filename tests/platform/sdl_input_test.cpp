/*
 * Feeds hand-built SDL events to SdlInput and checks what the engine's static Input state reports.
 * A test passes events to Handle, calls Input::BeginFrame and then reads Input, so the state
 * checked is that of the new frame. Handle's return value tells whether the event was used. Input
 * is shared by the whole process, so the fixture resets it on both sides of each test.
 */
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "engine/input.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

namespace {

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// x and y are fractions of the window, 0 to 1 from the top left, as SDL reports fingers; mouse
// events carry window points instead.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    // Window size and pixel size are equal here, so mouse coordinates scale by 1 unless a test
    // sets another viewport.
    input.SetViewport(720, 1280, 720, 1280);
  }
  void TearDown() override { Input::Reset(); }
  platform::SdlInput input;
};

TEST_F(SdlInputTest, MouseButtonsArriveWithYUp) {
  EXPECT_TRUE(input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 0)));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 1279));  // SDL's top row is the game's highest

  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 1279));
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(SdlInputTest, MotionScalesFromWindowPointsToPixels) {
  input.SetViewport(360, 640, 720, 1280);  // a high-DPI screen
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 100;
  e.motion.y = 40;
  input.Handle(e);
  Input::BeginFrame();
  // Each window point is 720 / 360 = 2 pixels: x is 100 * 2 = 200, and y is 40 * 2 = 80 rows below
  // the top row, 1279.
  EXPECT_EQ(Input::mousePosition(), Vec2(200, 1279 - 80));
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreDropped) {
  EXPECT_FALSE(input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID)));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, TouchesAreNormalisedToPixelsWithSmallIds) {
  input.Handle(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.75f));
  input.Handle(Finger(SDL_FINGERDOWN, 9002, 0.5f, 0.5f));
  Input::BeginFrame();
  EXPECT_TRUE(Input::touchSupported());
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // 0.25 * 720 = 180 across; 0.75 down from the top leaves 0.25 * 1280 = 320 up from the bottom.
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(180, 320));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

  input.Handle(Finger(SDL_FINGERUP, 7001, 0.25f, 0.75f));
  input.Handle(Finger(SDL_FINGERMOTION, 9002, 0.5f, 0.25f));
  Input::BeginFrame();
  // A lifted finger is still listed in the frame in which it ended, so the other touch keeps index
  // 1.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(360, 960));

  // The freed id is given to the next finger.
  input.Handle(Finger(SDL_FINGERDOWN, 5003, 0.1f, 0.1f));
  Input::BeginFrame();
  bool reused = false;
  // Finger 9002 still holds id 1. The order of touches isn't assumed, so the whole list is
  // searched for id 0.
  for (int i = 0; i < Input::touchCount(); ++i) reused |= Input::GetTouch(i).fingerId == 0;
  EXPECT_TRUE(reused);
}

TEST_F(SdlInputTest, EscapeAndTheBackKeyAreTheBackKey) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    EXPECT_TRUE(input.Handle(Key(key)));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetBackKeyDown()) << key;
  }
  EXPECT_FALSE(input.Handle(Key(SDLK_ESCAPE, true)));  // held down: once only
  EXPECT_FALSE(input.Handle(Key(SDLK_a)));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetBackKeyDown());
}

}  // namespace

/*
 * Translates an SDL event into at most one queued input call, converting positions to y-up pixels
 * with the sizes SetViewport last stored, so those must be kept current. Touches also pass through
 * a map that gives a finger a small id until it lifts. Mouse buttons and touches switch the game
 * between mouse and touch mode; mouse motion alone does not.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

#include "engine/input.h"

namespace platform {
namespace {

// SDL numbers the middle button before the right one, so the values are mapped one by one; -1
// marks a button that Handle ignores.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void SdlInput::SetViewport(int windowW, int windowH, int pixelW, int pixelH) {
  // FromWindow divides by the window size, so zero must not get in.
  windowW_ = std::max(windowW, 1);
  windowH_ = std::max(windowH, 1);
  pixelW_ = std::max(pixelW, 1);
  pixelH_ = std::max(pixelH, 1);
}

engine::Vec2 SdlInput::FromWindow(float x, float y) const {
  // With 640 points over 1280 pixels the scale is 2, and a y of 10 becomes 1279 - 20 = 1259.
  float sx = static_cast<float>(pixelW_) / static_cast<float>(windowW_);
  float sy = static_cast<float>(pixelH_) / static_cast<float>(windowH_);
  // Pixel rows count from the bottom: the top row of a 1280-pixel window is 1279.
  return {x * sx, static_cast<float>(pixelH_) - 1 - y * sy};
}

engine::Vec2 SdlInput::FromNormalised(float x, float y) const {
  return {x * static_cast<float>(pixelW_), (1 - y) * static_cast<float>(pixelH_)};
}

int SdlInput::FingerId(SDL_FingerID finger, bool began) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  // A stray move or lift while no finger is known gets id 0 without an entry, so it cannot occupy
  // an id for good.
  if (!began && fingers_.empty()) return 0;
  // Ids are reused: with 0 and 1 down, lifting 0 makes the next new finger 0 again.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

// The game reads whichever the player used last, so a laptop's touch screen and its mouse
// both work.
void SdlInput::UseTouch(bool touch) {
  if (touch == touchMode_) return;
  touchMode_ = touch;
  engine::Input::SetTouchSupported(touch);
}

bool SdlInput::Handle(const SDL_Event& event) {
  using engine::Input;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return false;
      int button = MouseButton(event.button.button);
      if (button < 0) return false;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      UseTouch(false);
      Input::QueueMouseButton(button, down, FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      Input::QueueMouseMove(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      bool began = event.type == SDL_FINGERDOWN;
      int id = FingerId(event.tfinger.fingerId, began);
      engine::TouchPhase phase = began                              ? engine::TouchPhase::Began
                                 : event.type == SDL_FINGERMOTION ? engine::TouchPhase::Moved
                                                                    : engine::TouchPhase::Ended;
      // The id was looked up first, so Ended carries the same one as Began; erasing it frees the
      // number for the next finger.
      if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
      UseTouch(true);
      Input::QueueTouch(id, phase, FromNormalised(event.tfinger.x, event.tfinger.y));
      return true;
    }
    case SDL_KEYDOWN:
      // Holding the key down counts as one press.
      if (event.key.repeat) return false;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
        Input::QueueBackKey();
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace platform

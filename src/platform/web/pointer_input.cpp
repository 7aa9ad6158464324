#include "platform/web/pointer_input.h"

#include <algorithm>

#include "engine/input.h"

namespace platform {
namespace {

// The DOM numbers the middle button 1 and the secondary 2; the game the other way round.
int GameButton(int domButton) {
  switch (domButton) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    default: return -1;
  }
}

}  // namespace

void PointerInput::SetViewport(float cssWidth, float cssHeight, int pixelWidth, int pixelHeight) {
  cssWidth_ = cssWidth > 0 ? cssWidth : 1;
  cssHeight_ = cssHeight > 0 ? cssHeight : 1;
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
}

engine::Vec2 PointerInput::ToPixels(float x, float y) const {
  float sx = static_cast<float>(pixelWidth_) / cssWidth_, sy = static_cast<float>(pixelHeight_) / cssHeight_;
  return {x * sx, static_cast<float>(pixelHeight_) - y * sy};
}

int PointerInput::FingerId(int pointerId, bool began) {
  if (auto it = fingers_.find(pointerId); it != fingers_.end()) return it->second;
  if (!began) return -1;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
  fingers_[pointerId] = id;
  return id;
}

void PointerInput::UseTouch(bool touch) {
  if (touch == touchMode_) return;
  touchMode_ = touch;
  engine::Input::SetTouchSupported(touch);
}

bool PointerInput::Handle(const PointerEvent& event) {
  using engine::Input;
  using Type = PointerEvent::Type;
  engine::Vec2 at = ToPixels(event.x, event.y);
  if (event.touch) {
    int id = FingerId(event.pointerId, event.type == Type::Down);
    if (id < 0) return false;  // a finger that came down before the page listened
    engine::TouchPhase phase = event.type == Type::Down   ? engine::TouchPhase::Began
                               : event.type == Type::Move ? engine::TouchPhase::Moved
                               : event.type == Type::Up   ? engine::TouchPhase::Ended
                                                          : engine::TouchPhase::Canceled;
    if (event.type == Type::Up || event.type == Type::Cancel) fingers_.erase(event.pointerId);
    UseTouch(true);
    Input::QueueTouch(id, phase, at);
    // As on phones, the pointer is where the first finger is: the game also asks whether the
    // mouse pointer is over the interface, and a pointer left elsewhere would say so wrongly.
    if (id == 0) Input::QueueMouseMove(at);
    return true;
  }
  if (event.type == Type::Move) {
    Input::QueueMouseMove(at);
    return true;
  }
  int button = GameButton(event.button);
  if (button < 0) return false;
  UseTouch(false);
  // A cancelled press (the page lost the pointer) lets the button go where it was.
  Input::QueueMouseButton(button, event.type == Type::Down, at);
  return true;
}

}  // namespace platform

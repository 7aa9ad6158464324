#pragma once
// The page's pointer events into the runtime's input queue. The browser gives positions in
// CSS pixels from the canvas's top-left corner; the game reads canvas pixels from the
// lower-left. Touch pointers become fingers (small ids, lowest free first) and the first
// finger also moves the mouse pointer; a mouse or a pen becomes the mouse; the game reads
// whichever the player used last.
#include <map>

#include "engine/math.h"

namespace platform {

struct PointerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Down;
  int pointerId = 0;
  bool touch = false;
  int button = 0;  // the DOM's: 0 main, 1 middle, 2 secondary
  float x = 0, y = 0;  // CSS pixels
};

class PointerInput {
 public:
  // The canvas's size in CSS pixels and in its own pixels; they differ on high-density screens.
  void SetViewport(float cssWidth, float cssHeight, int pixelWidth, int pixelHeight);
  // Queues what the event means for the game; false when it means nothing to it.
  bool Handle(const PointerEvent& event);

  engine::Vec2 ToPixels(float x, float y) const;

 private:
  int FingerId(int pointerId, bool began);
  void UseTouch(bool touch);

  float cssWidth_ = 1, cssHeight_ = 1;
  int pixelWidth_ = 1, pixelHeight_ = 1;
  bool touchMode_ = false;
  std::map<int, int> fingers_;  // pointer id → finger id
};

}  // namespace platform

#pragma once
// Turns pointer presses into clicks on interface controls, and tells gameplay whether the
// pointer is over the interface (so a tap on a button does not also hit the board).
// Phones read touches (every finger is its own pointer); desktops read the left mouse button.
#include "engine/math.h"

namespace engine {

class Graphic;

class EventSystem {
 public:
  static constexpr int kMousePointer = -1;

  // The topmost raycast target at a screen point, or null.
  static Graphic* Raycast(Vec2 screen);
  // With touches: whether any current touch is over the interface; else the mouse.
  static bool IsPointerOverUI();
  // One finger, or kMousePointer.
  static bool IsPointerOverUI(int pointerId);

  // The input phase step: presses and releases of this frame.
  static void Process();
  // Forgets presses in progress.
  static void Reset();
};

}  // namespace engine

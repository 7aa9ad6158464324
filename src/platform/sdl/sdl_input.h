#pragma once
// SDL events into the runtime's input queue: mouse buttons and motion, touches and the back
// key, in pixels with the origin at the lower-left corner. Touches arrive once: SDL's mouse
// events made up from touches are dropped.
#include <SDL.h>

#include <map>

#include "engine/math.h"

namespace platform {

class SdlInput {
 public:
  // Window size in SDL's points and the drawable size in pixels; they differ on high-DPI screens.
  void SetViewport(int windowW, int windowH, int pixelW, int pixelH);
  // Queues what the event means for the game; false when it means nothing to input.
  bool Handle(const SDL_Event& event);

  engine::Vec2 FromWindow(float x, float y) const;      // SDL point, y down → pixel, y up
  engine::Vec2 FromNormalised(float x, float y) const;  // touch 0..1, y down → pixel, y up

 private:
  int FingerId(SDL_FingerID finger, bool began);
  void UseTouch(bool touch);

  bool touchMode_ = false;

  int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
  std::map<SDL_FingerID, int> fingers_;  // SDL's finger ids → small ids, lowest free first
};

}  // namespace platform

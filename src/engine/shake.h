#pragma once
// A jolt of the world's picture, never of the world itself: big blasts shake the board a
// little for a moment while every position the game plays by stays where it was. The
// interface and renderers marked steady (a backdrop) do not shake. It fades out over its
// time and then leaves the picture exactly as it was.
#include "engine/math.h"

namespace engine {

class Shake {
 public:
  // A shake of up to `strength` world units that dies away over `seconds`; a stronger one
  // takes over from a weaker one still running.
  static void Add(float strength, float seconds);
  // Advances by unscaled time; the render phase calls it once a frame.
  static void Step(float dt);
  // The offset now, in world units.
  static Vec2 Offset();
  static bool active();
  static void Reset();
};

}  // namespace engine

#pragma once
// One frame of the game, in a fixed order:
// input → fixed steps → Update → routines → LateUpdate → animation → render →
// end-of-frame routines → removals → a pending scene load.
// The platforms call Frame; nothing in here reads the wall clock.
#include <functional>

namespace engine {

class Runtime {
 public:
  // Phase hooks: the input, animation and render steps are filled in by their modules and
  // by the platform, so the frame itself stays free of them. Hooks of one phase run in the
  // order they were added.
  enum class Phase { Input, Animation, Render };
  static void AddHook(Phase phase, std::function<void()> hook);

  static void Frame(float dt);
  // Tears down the scene and routines and resets time, input and screen (tests, shutdown).
  static void Shutdown();
};

}  // namespace engine

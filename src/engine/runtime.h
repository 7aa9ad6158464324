#pragma once
// One frame of the game, in a fixed order:
// input → fixed steps → Update → routines → LateUpdate → animation → render →
// end-of-frame routines → removals → a pending scene load.
// The platforms call Frame; nothing in here reads the wall clock.
#include <functional>

namespace engine {

class Runtime {
 public:
  // A phase hook: the input, animation and render steps are filled in by their modules
  // and by the platform, so the frame itself stays free of them.
  enum class Phase { Input, Animation, Render };
  static void SetHook(Phase phase, std::function<void()> hook);
  // Several modules may want the same phase (animation clips, particles).
  static void AddHook(Phase phase, std::function<void()> hook);

  static void Frame(float dt);
  // Tears down the scene and routines and resets time (tests, shutdown).
  static void Shutdown();
};

}  // namespace engine

#pragma once
// Frame time as the game sees it. Only the frame loop advances it, never the wall clock,
// so a headless run with a fixed step is exactly repeatable.

namespace engine {

class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;
  // The longest step one frame may take, so a stall does not make the game jump.
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;

  static float deltaTime();          // scaled
  static float unscaledDeltaTime();
  static double time();              // scaled seconds since start
  static double unscaledTime();
  static double realtimeSinceStartup();  // advanced by the platform, also while paused
  static float timeScale();
  static void SetTimeScale(float scale);  // 0 pauses scaled time
  static long frameCount();

  // Frame loop side.
  static void BeginFrame(float unscaledDt);
  static void AdvanceRealtime(double seconds);
  static void Reset();
};

}  // namespace engine

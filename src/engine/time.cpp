/*
 * Keeps the clocks of a world: BeginFrame moves scaled and unscaled time once per frame, while
 * realtime moves only through AdvanceRealtime.
 */
#include "engine/time.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {
namespace {
struct State {
  float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
  double time = 0, unscaledTime = 0, realtime = 0;
  long frameCount = 0;
};
PerWorld<State> g;
}  // namespace

float Time::deltaTime() { return g().deltaTime; }
float Time::unscaledDeltaTime() { return g().unscaledDeltaTime; }
double Time::time() { return g().time; }
double Time::unscaledTime() { return g().unscaledTime; }
double Time::realtimeSinceStartup() { return g().realtime; }
float Time::timeScale() { return g().timeScale; }
// Negative scales become 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { g().timeScale = std::max(0.0f, scale); }
long Time::frameCount() { return g().frameCount; }

void Time::BeginFrame(float unscaledDt) {
  // Clamped first, so a long stall limits both clocks. At scale 0.5 a step of 0.02 adds 0.01 to
  // time.
  unscaledDt = std::clamp(unscaledDt, 0.0f, maximumDeltaTime);
  g().unscaledDeltaTime = unscaledDt;
  g().deltaTime = unscaledDt * g().timeScale;
  g().unscaledTime += unscaledDt;
  g().time += g().deltaTime;
  ++g().frameCount;
}

void Time::AdvanceRealtime(double seconds) { g().realtime += seconds; }

void Time::Reset() { g() = State{}; }

}  // namespace engine

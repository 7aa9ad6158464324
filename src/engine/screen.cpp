/*
 * Answers the game's questions about the screen from one State, which the platform fills in.
 * Asking for a resolution leaves width and height alone: the request waits until
 * TakeResolutionRequest hands it over.
 */
#include "engine/screen.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {
namespace {
struct State {
  int width = 720, height = 1280;
  float dpi = 96;
  bool neverSleep = false;
  bool requested = false;
  ResolutionRequest request;
};
PerWorld<State> g;
}  // namespace

int Screen::width() { return g().width; }
int Screen::height() { return g().height; }
ScreenOrientation Screen::orientation() {
  return g().width > g().height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}
float Screen::dpi() { return g().dpi; }

void Screen::SetResolution(int w, int h, bool fullscreen) {
  // One slot only, so a second request made before the first is taken replaces it.
  g().request = {std::max(1, w), std::max(1, h), fullscreen};
  g().requested = true;
}
void Screen::SetNeverSleep(bool neverSleep) { g().neverSleep = neverSleep; }
bool Screen::neverSleep() { return g().neverSleep; }

void Screen::SetSize(int w, int h) {
  g().width = std::max(1, w);
  g().height = std::max(1, h);
}
void Screen::SetDpi(float dpi) {
  // Zero or a negative value keeps the previous dpi.
  if (dpi > 0) g().dpi = dpi;
}

bool Screen::TakeResolutionRequest(ResolutionRequest& out) {
  if (!g().requested) return false;
  out = g().request;
  g().requested = false;
  return true;
}

// Also drops a waiting request and the never-sleep flag.
void Screen::Reset() { g() = State{}; }

}  // namespace engine

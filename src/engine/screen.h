#pragma once
// The size of the window or device screen in pixels, as the game reads it. The platform sets
// it; the game may only ask for a resolution, which the platform applies when it can.
namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

struct ResolutionRequest {
  int width = 0, height = 0;
  bool fullscreen = false;
};

class Screen {
 public:
  static int width();
  static int height();
  // Landscape when wider than high; a square screen counts as portrait.
  static ScreenOrientation orientation();
  static float dpi();

  // A request: recorded, the platform applies it (and then calls SetSize).
  static void SetResolution(int w, int h, bool fullscreen);
  // Keeps the device from dimming or sleeping while the game runs.
  static void SetNeverSleep(bool neverSleep);
  static bool neverSleep();

  // Platform side. Sizes below 1 pixel are raised to 1. Default 720 x 1280, 96 dpi.
  static void SetSize(int w, int h);
  static void SetDpi(float dpi);
  // The pending request, if any, cleared by the read.
  static bool TakeResolutionRequest(ResolutionRequest& out);
  static void Reset();
};

}  // namespace engine

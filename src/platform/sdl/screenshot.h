#pragma once
// Saving what the renderer drew as a PNG, for smoke tests and store pictures.
#include <SDL.h>

#include <string>

namespace platform {

// Reads the current target back (before it is presented); logs and returns false on failure.
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& pngPath);

}  // namespace platform

/*
 * Copies the renderer's whole output into memory, strips the alpha and writes the result as a PNG
 * through the SDL_image table, logging the step that failed.
 */
#include "platform/sdl/screenshot.h"

#include "engine/log.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& pngPath) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    engine::Log::Error(std::string("screenshot: no picture to read: ") + SDL_GetError());
    return false;
  }
  // The surface and the read below must name the same format, as the pixels are copied in raw.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
    engine::Log::Error(std::string("screenshot: cannot read the picture: ") + SDL_GetError());
    return false;
  }
  // The window has no transparency; the read-back alpha is not always set.
  SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
  // RGB24 has no alpha channel, so the PNG is opaque whatever alpha was read back.
  SurfacePtr opaque(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
  const ImageLibrary* images = ImageLibrary::Get();
  if (!opaque || !images || images->savePng(opaque.get(), pngPath.c_str()) != 0) {
    engine::Log::Error("screenshot: cannot write " + pngPath + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform

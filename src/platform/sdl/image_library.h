#pragma once
// SDL_image, opened the first time a picture has to be decoded or written: rasterising an SVG
// that is not in the disk cache, reading a PNG sprite, saving a screenshot. A start that finds
// its sprites on disk never loads it, nor the dozen image libraries it brings in.
#include <SDL.h>

namespace platform {

struct ImageLibrary {
  SDL_Surface* (*load)(const char* file);
  SDL_Surface* (*loadSizedSvg)(SDL_RWops* src, int width, int height);
  int (*savePng)(SDL_Surface* surface, const char* file);

  // Null (with SDL's error set) when SDL_image cannot be loaded.
  static const ImageLibrary* Get();
};

}  // namespace platform

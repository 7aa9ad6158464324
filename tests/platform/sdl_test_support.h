#pragma once
// A software renderer on a plain surface: drawing tests need no window and no display.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/math.h"

namespace platform_test {

struct Rgba {
  Uint8 r, g, b, a;
};

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~Canvas() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // The pixel at x, y counted from the lower-left corner, as the game counts.
  Rgba At(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + (h_ - 1 - y) * surface_->pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    Rgba c;
    SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  bool IsRed(int x, int y) const { auto c = At(x, y); return c.r > 200 && c.g < 60 && c.b < 60; }
  bool IsBlue(int x, int y) const { auto c = At(x, y); return c.b > 200 && c.r < 60 && c.g < 60; }
  bool IsBlack(int x, int y) const { auto c = At(x, y); return c.r < 10 && c.g < 10 && c.b < 10; }

 private:
  int w_, h_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace platform_test

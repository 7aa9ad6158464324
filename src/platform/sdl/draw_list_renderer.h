#pragma once
// Turns the runtime's DrawList (pixels, y up) into SDL render calls (pixels, y down).
#include <SDL.h>

#include <string>

#include "engine/draw_list.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/text_textures.h"

namespace platform {

class DrawListRenderer {
 public:
  explicit DrawListRenderer(SDL_Renderer* renderer, std::string fontPath = FindDejaVuSans());

  // Clears the target and draws every item in order; the caller presents.
  void Draw(const engine::DrawList& list);
  // The renderer lost its textures (device reset): make them again on demand.
  void ResetTextures();

  SpriteTextures& sprites() { return sprites_; }
  TextTextures& texts() { return texts_; }

 private:
  void DrawSprite(const engine::DrawItem& item);
  void DrawRect(const engine::DrawItem& item);
  void DrawLine(const engine::DrawItem& item);
  void DrawText(const engine::DrawItem& item);

  SDL_Renderer* renderer_;
  int height_ = 0;
  SpriteTextures sprites_;
  TextTextures texts_;
};

}  // namespace platform

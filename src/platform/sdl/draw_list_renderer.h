#pragma once
// Turns the runtime's DrawList (pixels, y up) into SDL render calls (pixels, y down), the whole
// list or only the part of the screen where it changed since the list drawn before.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl/box_textures.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/text_textures.h"
#include "platform/sdl/tinted_textures.h"

namespace platform {

class DrawListRenderer {
 public:
  explicit DrawListRenderer(SDL_Renderer* renderer, SpriteDiskCache spriteCache = {},
                            std::string fontPath = FindDejaVuSans());

  // Clears the target and draws every item in order; the caller presents. Textures this did
  // not draw are dropped.
  void Draw(const engine::DrawList& list);
  // Draws `now` over a target that shows `before`, only inside boxes around the items that
  // differ (in each, the clear colour, then every item that reaches into it, in order); the
  // boxes drawn, none when nothing changed. A change over much of the screen draws it all.
  std::vector<SDL_Rect> DrawChanges(const engine::DrawList& before, const engine::DrawList& now);
  // The renderer lost its textures (device reset): make them again on demand.
  void ResetTextures();

  SpriteTextures& sprites() { return sprites_; }
  TextTextures& texts() { return texts_; }
  BoxTextures& boxes() { return boxes_; }

 private:
  void Items(const engine::DrawList& list, const SDL_Rect* within);
  // The pixels an item may touch, y down, a little wide of it.
  SDL_Rect Extent(const engine::DrawItem& item);
  // An opaque rectangle or picture over all of the area, pixels y down.
  bool Covers(const engine::DrawItem& item, const SDL_Rect& area);
  // A sprite's texture, the part of it drawn and where that goes, pixels y down: on whole
  // pixels when drawn one to one.
  struct Placed {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    SDL_FRect dst{0, 0, 0, 0};
    bool oneToOne = false;
  };
  Placed Place(const engine::DrawItem& item);
  bool DrawnScaled(const engine::DrawItem& item);
  void DrawSprite(const engine::DrawItem& item);
  void DrawRect(const engine::DrawItem& item);
  void DrawLine(const engine::DrawItem& item);
  void DrawText(const engine::DrawItem& item);
  void DrawRoundedBox(const engine::DrawItem& item);

  SDL_Renderer* renderer_;
  bool software_ = false;
  int width_ = 0, height_ = 0;
  SpriteTextures sprites_;
  TextTextures texts_;
  BoxTextures boxes_;
  TintedTextures tints_;
};

}  // namespace platform

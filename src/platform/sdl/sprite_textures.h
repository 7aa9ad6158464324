#pragma once
// Sprite pictures as renderer textures, by name. An SVG is rasterised at the pixel size it is
// drawn at (then drawn one to one, which is also the software renderer's fast path), the first
// time it is drawn and whenever it stays at a new size or comes back to one of its last few;
// a size that passes in an animation is drawn from a texture of the next size step instead, so
// a scaling animation rasterises a few steps rather than a picture a frame, and one that
// repeats (a hint's bounce) is drawn one to one from its second time on. Drawn sizes and steps are also kept on disk
// (SpriteDiskCache), so a start that finds them there rasterises nothing.
// PNGs load once as they are. Textures that a whole redraw did not use are dropped, and the
// ones drawn least lately make room for a new one beyond a budget of about a screen and a half,
// or a quarter more than the last whole redraw drew.
#include <SDL.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/math.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_disk_cache.h"

namespace platform {

// The long side, in pixels, an SVG drawn `pixels` long is rasterised at while its size
// changes: the next step of a series growing by 2^(1/4), between 8 and 4096.
int SvgRasterSize(float pixels);

class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer, SpriteDiskCache disk = {});

  // Null when the sprite does not exist or cannot be read; each such name is logged once.
  SDL_Texture* Get(std::string_view name, engine::Vec2 drawnPixels);
  // A texture and the part of the picture drawn at its drawn size it holds, in that picture's
  // pixels: all of it, or a part alone.
  struct Shown {
    SDL_Texture* texture = nullptr;
    SDL_Rect part{0, 0, 0, 0};
  };
  // As Get, for a picture drawn one to one of which only `part` shows (the rest is off the
  // screen): only that part is kept, read from the disk, when the picture is drawn there for
  // the first time or stays there (a picture that moves is drawn whole meanwhile).
  Shown GetPart(std::string_view name, engine::Vec2 drawnPixels, SDL_Rect part);
  // Every pixel of this texture (one Get gave) is opaque: drawn untinted, it is a plain copy
  // and hides all under it.
  static bool Opaque(SDL_Texture* texture);
  // Each draw of the frame begins with this; a whole redraw ends with DropUnused of its
  // number, which frees the textures it did not draw.
  long StartDraw() { return ++draw_; }
  void DropUnused(long since);
  // The screen's pixel size: a new one drops every texture, and sets the budget for them.
  void SetScreen(int width, int height);
  // After the renderer lost its textures.
  void Clear();
  size_t textureCount() const { return textures_.size(); }

 private:
  struct Texture {
    TexturePtr texture;
    long used = 0;  // the draw that last drew it
  };
  // Raster size: width and height at the drawn size, or the step's long side and 0; the part
  // kept (x, y, width, height), all zero for all of it.
  using Key = std::tuple<std::string, int, int, int, int, int, int>;
  // The last few sizes a sprite was asked at, each with the draw it was first asked in: a
  // size that comes back (a bounce repeating its steps) stays as much as one that stays put.
  struct LastAsked {
    struct Size {
      int w = 0, h = 0;
      long draw = 0;
    };
    std::array<Size, 8> sizes{};
    size_t next = 0;  // the oldest, replaced by a size not among them
  };
  struct LastPart {
    int w = 0, h = 0;
    SDL_Rect part{0, 0, 0, 0};
    long draw = 0;
  };

  SDL_Texture* Use(Texture& t);
  // Drawn in this draw: a texture the budget does not take back until the draw is over.
  auto Busy() const {
    return [draw = draw_](const Texture& t) { return t.used == draw; };
  }
  Uint32 Format(bool opaque) const;
  SDL_Texture* Load(const std::string& name, int w, int h);
  SDL_Texture* Rasterise(const std::string& name, int w, int h);
  SDL_Texture* FromDisk(const std::string& name, int w, int h);
  SDL_Texture* PartFromDisk(const std::string& name, int w, int h, SDL_Rect part);
  SDL_Texture* Keep(const Key& key, TexturePtr texture, bool opaque);
  const std::string* SvgText(const std::string& name, const std::string& path);
  SDL_Texture* Fail(const std::string& name, const std::string& why);

  SDL_Renderer* renderer_;
  bool software_ = false;  // a streaming texture's pixels are its own, locked in place
  SpriteDiskCache disk_;
  long draw_ = 0;
  int screenW_ = 0, screenH_ = 0;
  LruCache<Key, Texture> textures_;
  std::map<std::string, LastAsked, std::less<>> lastAsked_;
  std::map<std::string, LastPart, std::less<>> lastPart_;
  std::map<std::string, std::string, std::less<>> svgText_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace platform

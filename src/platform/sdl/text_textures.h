#pragma once
// Rendered text as textures in DejaVu Sans, by text, size, colour, wrap width and alignment.
// Alpha is applied when drawing, so a fading label reuses its texture; a text on one line is as
// wide as its ink, whatever its box. The cache holds at most 256 texts and 1M pixels (4 MB).
// Without the font (the package is missing) this says so once and gives no textures.
#include <SDL.h>

#include <string>
#include <tuple>

#include "engine/draw_list.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

// The DejaVu Sans file of the system, or empty.
std::string FindDejaVuSans();

class TextTextures {
 public:
  struct Rendered {
    TexturePtr texture;
    int width = 0, height = 0;
    long used = 0;  // the draw that last asked for it
  };

  explicit TextTextures(SDL_Renderer* renderer, std::string fontPath = FindDejaVuSans());

  // Null for empty text or when there is no font. wrapWidth 0: lines break only at '\n'.
  // Bold thickens the font's strokes (the one font file, emboldened).
  const Rendered* Get(const std::string& text, int fontSize, SDL_Color rgb, int wrapWidth,
                      engine::TextAlign align, bool bold = false);
  void Clear();
  // As SpriteTextures: a whole redraw drops the texts it did not draw.
  long StartDraw() { return ++draw_; }
  void DropUnused(long since);
  size_t textureCount() const { return cache_.size(); }

 private:
  TTF_Font* Font(int size, bool bold);

  using Key = std::tuple<std::string, int, Uint32, int, int, bool>;
  SDL_Renderer* renderer_;
  std::string fontPath_;
  bool reported_ = false;
  long draw_ = 0;
  FontPtr font_;
  int fontSize_ = 0;
  LruCache<Key, Rendered> cache_;
};

}  // namespace platform

#pragma once
// Rounded boxes kept as pictures. A box drawn as triangles costs the software renderer a
// blended, interpolated write per pixel every frame; a copy of its picture is the renderer's
// fast path. A box is drawn as triangles the first time it shows at a size (a page sliding
// or scaling in passes through many), and made into a texture once it shows at that size
// again; textures that a whole redraw did not use are dropped, as sprites are.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_geometry.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

class BoxTextures {
 public:
  // One pixel of soft edge round the box, in the picture too.
  static constexpr int kMargin = 1;

  explicit BoxTextures(SDL_Renderer* renderer);

  // The picture of a box of that look, `w` x `h` whole pixels plus kMargin on each side;
  // null while the size is new (draw the triangles then).
  SDL_Texture* Get(const RoundedBoxStyle& style, int w, int h);
  long StartDraw() { return ++draw_; }
  void DropUnused(long since);
  void Clear();
  size_t textureCount() const { return textures_.size(); }

 private:
  // Size, radius and outline width in quarter pixels, the three colours.
  using Key = std::tuple<int, int, int, int, uint32_t, uint32_t, uint32_t>;
  struct Texture {
    TexturePtr texture;
    long used = 0;
  };
  static Key KeyOf(const RoundedBoxStyle& style, int w, int h);
  TexturePtr Make(const RoundedBoxStyle& style, int w, int h);

  SDL_Renderer* renderer_;
  long draw_ = 0;
  LruCache<Key, Texture> textures_;
  std::map<Key, long> seen_;  // boxes drawn once, by the draw that drew them
};

}  // namespace platform

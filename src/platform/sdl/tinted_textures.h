#pragma once
// Software drawing tints a picture pixel by pixel each time it is drawn, at several times the
// cost of blending it as it is. A picture drawn again in the same tint (a pulsing halo takes
// the same few looks over and over) is tinted once into a picture of its own, then blended
// as it is. A tint asked once only (a flash fading a little each frame) is not kept.
#include <SDL.h>

#include <string>
#include <tuple>

#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

class TintedTextures {
 public:
  explicit TintedTextures(SDL_Renderer* renderer);

  // `source` (the sprite `name`'s picture) times `tint`, colour and alpha, the same size; null
  // the first time a tint is asked, or when no picture can be made. Call outside a target.
  SDL_Texture* Get(const std::string& name, SDL_Texture* source, SDL_Color tint);
  void Clear();

 private:
  using Key = std::tuple<std::string, SDL_Texture*, int, int, Uint32>;
  TexturePtr Make(SDL_Texture* source, int w, int h, SDL_Color tint);

  SDL_Renderer* renderer_;
  LruCache<Key, TexturePtr> textures_;
  LruCache<Key, bool> asked_;  // tints asked once, the latest few
};

}  // namespace platform

#pragma once
// Sprite pictures as renderer textures, by name. SVGs are rasterised near the size they are
// drawn (in steps, so a scaling animation reuses a few textures); PNGs load once as they are.
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

// The long side, in pixels, an SVG drawn `pixels` long is rasterised at: the next step of a
// series growing by 2^(1/4), between 8 and 4096.
int SvgRasterSize(float pixels);

class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer);

  // Null when the sprite does not exist or cannot be read; each such name is logged once.
  SDL_Texture* Get(std::string_view name, engine::Vec2 drawnPixels);
  // After the renderer lost its textures.
  void Clear();
  size_t textureCount() const { return textures_.size(); }

 private:
  SDL_Texture* Load(const std::string& name, int rasterSize);
  SDL_Texture* Fail(const std::string& name, const std::string& why);

  SDL_Renderer* renderer_;
  LruCache<std::pair<std::string, int>, TexturePtr> textures_;  // key: name, raster size (0: as is)
  std::map<std::string, std::string, std::less<>> svgText_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace platform

/*
 * Turns a sprite name and a drawn size into a renderer texture. Get builds the cache key, the name
 * plus a raster size for an SVG or 0 for other files, and calls Load only on a miss. Load decodes
 * the picture, uploads it and charges the cache its pixel count. A name that fails goes into
 * failed_, which Get checks first and Clear leaves alone, so it is neither tried nor logged again.
 */
#include "platform/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/resources.h"

namespace platform {
namespace {

constexpr size_t kTexturePixelBudget = 48u << 20;  // about 200 MB of RGBA

bool IsSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

}  // namespace

int SvgRasterSize(float pixels) {
  // Written as a negation so that NaN also ends here, before the logarithm and the cast to int.
  if (!(pixels > 8)) return 8;
  if (pixels >= 4096) return 4096;
  // Steps of 2^(1/4): a drawn size is at most 19 % below its raster size.
  int step = static_cast<int>(std::ceil(4 * std::log2(pixels / 8) - 1e-4));
  // 100 pixels give 4 * log2(12.5) = 14.6, so step 15 and a size of 108. The small amount taken
  // off before rounding up keeps 16, exactly step 4, from slipping to step 5.
  return std::min(4096, static_cast<int>(std::lround(8 * std::exp2(step / 4.0))));
}

SpriteTextures::SpriteTextures(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(kTexturePixelBudget) {}

void SpriteTextures::Clear() {
  textures_.Clear();
  svgText_.clear();
}

SDL_Texture* SpriteTextures::Fail(const std::string& name, const std::string& why) {
  if (failed_.insert(name).second) engine::Log::Line("sprite '" + name + "': " + why + "; drawn as nothing");
  return nullptr;
}

SDL_Texture* SpriteTextures::Get(std::string_view name, engine::Vec2 drawnPixels) {
  if (failed_.count(name)) return nullptr;
  const engine::SpriteInfo* info = engine::Resources::Sprite(name);
  std::string key(name);
  if (!info) return Fail(key, engine::Resources::HasSprite(name) ? "its file cannot be read" : "not found");
  int rasterSize = 0;
  if (IsSvg(info->path)) {
    // The long side of the picture as drawn, from its own proportions.
    float natural = std::max(info->pixels.x, info->pixels.y);
    // The larger ratio wins, so a stretched sprite has enough pixels on both axes: 200 x 100 drawn
    // at 100 x 100 gives ratios 0.5 and 1, hence a long side of 200. Mirrored, negative sizes
    // count by their magnitude.
    float scale = std::max(info->pixels.x > 0 ? std::abs(drawnPixels.x) / info->pixels.x : 0.0f,
                           info->pixels.y > 0 ? std::abs(drawnPixels.y) / info->pixels.y : 0.0f);
    rasterSize = SvgRasterSize(natural > 0 ? natural * scale : std::max(drawnPixels.x, drawnPixels.y));
  }
  if (TexturePtr* t = textures_.Find({key, rasterSize})) return t->get();
  return Load(key, rasterSize);
}

SDL_Texture* SpriteTextures::Load(const std::string& name, int rasterSize) {
  const engine::SpriteInfo* info = engine::Resources::Sprite(name);
  SurfacePtr surface;
  if (rasterSize > 0) {
    // The file's text is kept per name, so another raster size of the same SVG needs no second
    // read.
    auto text = svgText_.find(name);
    if (text == svgText_.end()) {
      std::ifstream in(info->path, std::ios::binary);
      std::ostringstream data;
      data << in.rdbuf();
      if (!in) return Fail(name, "cannot read " + info->path);
      text = svgText_.emplace(name, data.str()).first;
    }
    // Reads straight from the string in svgText_ without copying it, so that entry must stay until
    // the close below.
    SDL_RWops* rw = SDL_RWFromConstMem(text->second.data(), static_cast<int>(text->second.size()));
    surface.reset(IMG_LoadSizedSVG_RW(rw, rasterSize, rasterSize));
    SDL_RWclose(rw);
  } else {
    surface.reset(IMG_Load(info->path.c_str()));
  }
  if (!surface) return Fail(name, info->path + ": " + IMG_GetError());
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) return Fail(name, info->path + ": " + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  size_t cost = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h);
  return textures_.Insert({name, rasterSize}, std::move(texture), cost).get();
}

}  // namespace platform

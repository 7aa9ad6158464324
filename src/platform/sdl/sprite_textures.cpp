#include "platform/sdl/sprite_textures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "platform/sdl/image_library.h"

namespace platform {
namespace {

// A whole redraw drops what it did not draw; the budget bounds what piles up between two of
// them: what a screen draws and a little more, at least 4 MB of ARGB.
constexpr size_t kMinPixelBudget = 1u << 20;
size_t PixelBudget(int screenW, int screenH) {
  return std::max(kMinPixelBudget, static_cast<size_t>(screenW) * static_cast<size_t>(screenH) * 3 / 2);
}

// The mark an opaque texture carries as its user data.
char opaqueMark;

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

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, SpriteDiskCache disk)
    : renderer_(renderer), disk_(std::move(disk)), textures_(kMinPixelBudget) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SpriteTextures::Clear() {
  textures_.Clear();
  svgText_.clear();
}

void SpriteTextures::SetScreen(int width, int height) {
  if (width == screenW_ && height == screenH_) return;
  // Every picture was rasterised for the old size, and each is drawn at its new one at once.
  Clear();
  lastAsked_.clear();
  lastPart_.clear();
  screenW_ = width;
  screenH_ = height;
  textures_.SetBudget(PixelBudget(width, height));
}

void SpriteTextures::DropUnused(long since) {
  textures_.EraseIf([since](const Texture& t) { return t.used < since; });
  // What a whole frame draws always fits, with a quarter more for sizes that pass: a picture
  // larger than the screen (a board's background) would otherwise leave room for nothing else,
  // and each partial redraw would read the rest from disk again.
  textures_.SetBudget(std::max(PixelBudget(screenW_, screenH_), textures_.cost() + textures_.cost() / 4));
}

// The same words either way; an opaque picture in the window surface's own format (no alpha)
// is copied to it row by row, as memory, where ARGB words are converted pixel by pixel.
Uint32 SpriteTextures::Format(bool opaque) const {
  return opaque && software_ ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}

bool SpriteTextures::Opaque(SDL_Texture* texture) { return texture && SDL_GetTextureUserData(texture) == &opaqueMark; }

SDL_Texture* SpriteTextures::Fail(const std::string& name, const std::string& why) {
  if (failed_.insert(name).second) engine::Log::Warning("sprite '" + name + "': " + why + "; drawn as nothing");
  return nullptr;
}

SDL_Texture* SpriteTextures::Use(Texture& t) {
  t.used = draw_;
  return t.texture.get();
}

SDL_Texture* SpriteTextures::Get(std::string_view name, engine::Vec2 drawnPixels) {
  if (failed_.count(name)) return nullptr;
  const engine::SpriteInfo* info = engine::Resources::Sprite(name);
  std::string key(name);
  if (!info) return Fail(key, engine::Resources::HasSprite(name) ? "its file cannot be read" : "not found");
  if (!IsSvg(info->path)) {
    if (Texture* t = textures_.Find({key, 0, 0, 0, 0, 0, 0})) return Use(*t);
    return Load(key, 0, 0);
  }
  const int w = std::clamp(static_cast<int>(std::lround(std::abs(drawnPixels.x))), 1, 4096);
  const int h = std::clamp(static_cast<int>(std::lround(std::abs(drawnPixels.y))), 1, 4096);
  if (Texture* t = textures_.Find({key, w, h, 0, 0, 0, 0})) return Use(*t);
  // The drawn size is rasterised the first time the sprite is drawn, and once it is asked for
  // in a later draw than the one it came up in, while it is among the last sizes asked.
  auto [last, first] = lastAsked_.try_emplace(key);
  LastAsked& asked = last->second;
  auto seen = std::find_if(asked.sizes.begin(), asked.sizes.end(),
                           [w, h](const LastAsked::Size& s) { return s.w == w && s.h == h; });
  if (seen == asked.sizes.end()) {
    asked.sizes[asked.next] = {w, h, draw_};
    asked.next = (asked.next + 1) % asked.sizes.size();
  }
  if (first || (seen != asked.sizes.end() && seen->draw < draw_)) return Load(key, w, h);
  // The long side of the picture as drawn, from its own proportions.
  float natural = std::max(info->pixels.x, info->pixels.y);
  float scale = std::max(info->pixels.x > 0 ? std::abs(drawnPixels.x) / info->pixels.x : 0.0f,
                         info->pixels.y > 0 ? std::abs(drawnPixels.y) / info->pixels.y : 0.0f);
  const int step = SvgRasterSize(natural > 0 ? natural * scale : std::max(drawnPixels.x, drawnPixels.y));
  if (Texture* t = textures_.Find({key, step, 0, 0, 0, 0, 0})) return Use(*t);
  return Load(key, step, 0);
}

SpriteTextures::Shown SpriteTextures::GetPart(std::string_view name, engine::Vec2 drawnPixels, SDL_Rect part) {
  const int w = static_cast<int>(std::lround(std::abs(drawnPixels.x))), h = static_cast<int>(std::lround(std::abs(drawnPixels.y)));
  std::string key(name);
  if (Texture* t = textures_.Find({key, w, h, part.x, part.y, part.w, part.h})) return {Use(*t), part};
  auto [last, first] = lastPart_.try_emplace(key, LastPart{w, h, part, draw_});
  LastPart& asked = last->second;
  const bool same = asked.w == w && asked.h == h && SDL_RectEquals(&asked.part, &part);
  const bool stays = same && asked.draw < draw_;
  if (!same) asked = {w, h, part, draw_};
  if (first || stays)
    if (SDL_Texture* t = PartFromDisk(key, w, h, part)) return {t, part};
  SDL_Texture* whole = Get(name, drawnPixels);
  Shown shown{whole, {0, 0, 0, 0}};
  if (whole) SDL_QueryTexture(whole, nullptr, nullptr, &shown.part.w, &shown.part.h);
  return shown;
}

SDL_Texture* SpriteTextures::PartFromDisk(const std::string& name, int w, int h, SDL_Rect part) {
  const engine::SpriteInfo* info = engine::Resources::Sprite(name);
  if (!disk_.enabled() || failed_.count(name) || !info || !IsSvg(info->path) || w < 1 || h < 1 || w > 4096 || h > 4096)
    return nullptr;
  const std::string* text = SvgText(name, info->path);
  if (!text) return nullptr;
  std::optional<SpriteDiskCache::Reader> stored = disk_.Open(name, w, h, SpriteDiskCache::Key(*text));
  if (!stored || stored->width() != w || stored->height() != h) return nullptr;
  textures_.MakeRoom(static_cast<size_t>(part.w) * static_cast<size_t>(part.h), Busy());
  TexturePtr texture(SDL_CreateTexture(renderer_, Format(stored->opaque()), SDL_TEXTUREACCESS_STREAMING, part.w, part.h));
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
  const bool read = stored->Part(pixels, pitch, part.x, part.y, part.w, part.h);
  SDL_UnlockTexture(texture.get());
  if (!read) return nullptr;
  return Keep({name, w, h, part.x, part.y, part.w, part.h}, std::move(texture), stored->opaque());
}

const std::string* SpriteTextures::SvgText(const std::string& name, const std::string& path) {
  auto text = svgText_.find(name);
  if (text == svgText_.end()) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    if (!in) return nullptr;
    text = svgText_.emplace(name, data.str()).first;
  }
  return &text->second;
}

SDL_Texture* SpriteTextures::Load(const std::string& name, int w, int h) {
  if (w == 0) {
    const engine::SpriteInfo* info = engine::Resources::Sprite(name);
    const ImageLibrary* images = ImageLibrary::Get();
    SurfacePtr surface(images ? images->load(info->path.c_str()) : nullptr);
    if (!surface) return Fail(name, info->path + ": " + SDL_GetError());
    textures_.MakeRoom(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h), Busy());
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) return Fail(name, info->path + ": " + SDL_GetError());
    return Keep({name, 0, 0, 0, 0, 0, 0}, std::move(texture), !SDL_ISPIXELFORMAT_ALPHA(surface->format->format));
  }
  if (SDL_Texture* t = FromDisk(name, w, h)) return t;
  return Rasterise(name, w, h);
}

SDL_Texture* SpriteTextures::FromDisk(const std::string& name, int w, int h) {
  if (!disk_.enabled()) return nullptr;
  const std::string* text = SvgText(name, engine::Resources::Sprite(name)->path);
  if (!text) return nullptr;
  std::optional<SpriteDiskCache::Reader> stored = disk_.Open(name, w, h, SpriteDiskCache::Key(*text));
  if (!stored) return nullptr;
  const int tw = stored->width(), th = stored->height();
  textures_.MakeRoom(static_cast<size_t>(tw) * static_cast<size_t>(th), Busy());
  TexturePtr texture;
  if (software_) {
    // The texture's own pixels are read into, with no copy on the way.
    texture.reset(SDL_CreateTexture(renderer_, Format(stored->opaque()), SDL_TEXTUREACCESS_STREAMING, tw, th));
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    const bool read = stored->Pixels(pixels, pitch);
    SDL_UnlockTexture(texture.get());
    if (!read) return nullptr;
  } else {
    std::vector<Uint32> pixels(static_cast<size_t>(tw) * static_cast<size_t>(th));
    if (!stored->Pixels(pixels.data(), tw * 4)) return nullptr;
    texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), tw * 4) != 0) return nullptr;
  }
  return Keep({name, w, h, 0, 0, 0, 0}, std::move(texture), stored->opaque());
}

// w × h: a drawn size; w × 0: a size step, w its long side. Both are kept on disk.
SDL_Texture* SpriteTextures::Rasterise(const std::string& name, int w, int h) {
  const engine::SpriteInfo* info = engine::Resources::Sprite(name);
  const std::string* text = SvgText(name, info->path);
  if (!text) return Fail(name, "cannot read " + info->path);
  const ImageLibrary* images = ImageLibrary::Get();
  if (!images) return Fail(name, std::string("no SVG rasteriser: ") + SDL_GetError());
  SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
  SurfacePtr surface(images->loadSizedSvg(rw, w, h > 0 ? h : w));
  SDL_RWclose(rw);
  if (!surface) return Fail(name, info->path + ": " + SDL_GetError());
  // SVG pixels come as R, G, B, A bytes; textures, the disk cache and the software renderer's
  // blending all take ARGB8888 words.
  bool opaque = true;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      Uint8* p = row + 4 * x;
      opaque = opaque && p[3] == 255;
      const Uint32 argb = Uint32(p[3]) << 24 | Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | p[2];
      std::memcpy(p, &argb, 4);
    }
  }
  disk_.Write(name, w, h, SpriteDiskCache::Key(*text), surface->w, surface->h, surface->pixels, surface->pitch, opaque);
  textures_.MakeRoom(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h), Busy());
  TexturePtr texture(SDL_CreateTexture(renderer_, Format(opaque), SDL_TEXTUREACCESS_STATIC, surface->w, surface->h));
  if (!texture || SDL_UpdateTexture(texture.get(), nullptr, surface->pixels, surface->pitch) != 0)
    return Fail(name, info->path + ": " + SDL_GetError());
  return Keep({name, w, h, 0, 0, 0, 0}, std::move(texture), opaque);
}

SDL_Texture* SpriteTextures::Keep(const Key& key, TexturePtr texture, bool opaque) {
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureUserData(texture.get(), opaque ? &opaqueMark : nullptr);
  int tw = 0, th = 0;
  SDL_QueryTexture(texture.get(), nullptr, nullptr, &tw, &th);
  const size_t cost = static_cast<size_t>(tw) * static_cast<size_t>(th);
  return Use(textures_.Insert(key, Texture{std::move(texture), draw_}, cost, Busy()));
}

}  // namespace platform

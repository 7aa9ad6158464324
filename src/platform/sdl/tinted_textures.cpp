#include "platform/sdl/tinted_textures.h"

namespace platform {
namespace {

// About a screen's worth of halos and glows: 1 MB of ARGB.
constexpr size_t kPixelBudget = 1u << 18;
constexpr size_t kAskedKept = 64;

}  // namespace

TintedTextures::TintedTextures(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(kPixelBudget), asked_(kAskedKept) {}

void TintedTextures::Clear() {
  textures_.Clear();
  asked_.Clear();
}

SDL_Texture* TintedTextures::Get(const std::string& name, SDL_Texture* source, SDL_Color tint) {
  int w = 0, h = 0;
  if (!source || SDL_QueryTexture(source, nullptr, nullptr, &w, &h) != 0) return nullptr;
  const size_t cost = static_cast<size_t>(w) * static_cast<size_t>(h);
  if (cost > kPixelBudget / 4) return nullptr;
  // A texture freed and another made at its address is told apart by its name and size.
  const Key key{name, source, w, h, Uint32(tint.r) << 24 | Uint32(tint.g) << 16 | Uint32(tint.b) << 8 | tint.a};
  if (TexturePtr* kept = textures_.Find(key)) return kept->get();
  if (!asked_.Find(key)) {
    asked_.Insert(key, true, 1);
    return nullptr;
  }
  asked_.Erase(key);
  textures_.MakeRoom(cost);
  TexturePtr made = Make(source, w, h, tint);
  if (!made) return nullptr;
  return textures_.Insert(key, std::move(made), cost).get();
}

// The source copied onto a clear picture with the tint and no blending: each pixel becomes
// the source's times the tint, alpha too, as a tinted draw would blend it.
TexturePtr TintedTextures::Make(SDL_Texture* source, int w, int h, SDL_Color tint) {
  TexturePtr made(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!made) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_BlendMode drawMode = SDL_BLENDMODE_BLEND, sourceMode = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
  SDL_GetTextureBlendMode(source, &sourceMode);
  bool done = SDL_SetRenderTarget(renderer_, made.get()) == 0;
  if (done) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, tint.a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    done = SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
  }
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, drawMode);
  SDL_SetTextureBlendMode(source, sourceMode);
  if (!done) return nullptr;
  SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
  return made;
}

}  // namespace platform

/*
 * Draws a rounded box into a texture of its own once it shows again in a later draw, and hands out
 * that texture from then on. Get looks in textures_ first, then in seen_ to tell a first showing
 * from a repeat. Entries in both carry the number of the draw that last used them, which StartDraw
 * advances and DropUnused compares.
 */
#include "platform/sdl/box_textures.h"

#include <cmath>

namespace platform {
namespace {

constexpr size_t kPixelBudget = 8u << 20;  // about 32 MB of RGBA

uint32_t Packed(SDL_Color c) { return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a; }

}  // namespace

BoxTextures::BoxTextures(SDL_Renderer* renderer) : renderer_(renderer), textures_(kPixelBudget) {}

BoxTextures::Key BoxTextures::KeyOf(const RoundedBoxStyle& style, int w, int h) {
  // Rounding to quarters lets nearly equal looks share a picture: radius 7.9 and 8 both give 32.
  return {w, h, static_cast<int>(std::lround(style.radius * 4)), static_cast<int>(std::lround(style.outlineWidth * 4)),
          Packed(style.top), Packed(style.bottom), Packed(style.outline)};
}

void BoxTextures::Clear() {
  textures_.Clear();
  seen_.clear();
}

void BoxTextures::DropUnused(long since) {
  // An entry stamped with `since` itself stays, so passing the number StartDraw returned keeps
  // what that draw used.
  textures_.EraseIf([since](const Texture& t) { return t.used < since; });
  std::erase_if(seen_, [since](const auto& entry) { return entry.second < since; });
}

SDL_Texture* BoxTextures::Get(const RoundedBoxStyle& style, int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  const Key key = KeyOf(style, w, h);
  if (Texture* t = textures_.Find(key)) {
    t->used = draw_;
    return t->texture.get();
  }
  // New, or seen in this very draw (a page may show one look twice): triangles for now.
  auto [it, first] = seen_.try_emplace(key, draw_);
  if (first || it->second == draw_) {
    it->second = draw_;
    return nullptr;
  }
  // If Make fails below, the box counts as new again and is next tried two draws later.
  seen_.erase(it);
  TexturePtr texture = Make(style, w, h);
  if (!texture) return nullptr;
  // Counted in pixels, as the budget is, margins included: a 100 x 50 box costs 102 * 52 = 5304.
  const size_t cost = static_cast<size_t>(w + 2 * kMargin) * static_cast<size_t>(h + 2 * kMargin);
  return textures_.Insert(key, Texture{std::move(texture), draw_}, cost).texture.get();
}

TexturePtr BoxTextures::Make(const RoundedBoxStyle& style, int w, int h) {
  const int tw = w + 2 * kMargin, th = h + 2 * kMargin;
  TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th));
  if (!texture) return nullptr;
  // Get runs in the middle of a frame, so the caller's target is put back before returning.
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, texture.get()) != 0) return nullptr;
  // Written as they are, not blended over the clear: the picture keeps the box's own alpha.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  const Mesh mesh = RoundedBoxMesh({static_cast<float>(tw) / 2, static_cast<float>(th) / 2},
                                   {static_cast<float>(w), static_cast<float>(h)}, style, th);
  if (!mesh.indices.empty())
    SDL_RenderGeometry(renderer_, nullptr, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
  SDL_SetRenderTarget(renderer_, before);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace platform

/*
 * Clears the target, then walks the list and hands each visible item to the drawing method for its
 * kind. Draw stores the output height first, because the methods below turn y over by subtracting
 * from it. Sprites and texts come from texture caches and go out as texture copies, while radial
 * fills, lines and rotated rects go out as triangle meshes. A texture keeps the modulation of its
 * last use, so it is set again before the texture is drawn.
 */
#include "platform/sdl/draw_list_renderer.h"

#include <cmath>

#include "platform/sdl/sdl_geometry.h"

namespace platform {
namespace {

using engine::DrawItem;
using engine::FillMethod;

void RenderMesh(SDL_Renderer* renderer, SDL_Texture* texture, const Mesh& mesh) {
  if (mesh.indices.empty()) return;
  SDL_RenderGeometry(renderer, texture, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()),
                     mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, std::move(fontPath)) {}

void DrawListRenderer::ResetTextures() {
  sprites_.Clear();
  texts_.Clear();
}

void DrawListRenderer::Draw(const engine::DrawList& list) {
  int width = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height_);
  SDL_Color clear = ToSdlColor(list.clearColor);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  // Blending must be on before the items are drawn: filled rects and untextured meshes take the
  // renderer's blend mode, and a half-transparent rect would otherwise overwrite what lies under
  // it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawItem& item : list.items) {
    // A fully transparent item would leave no trace, so no texture is looked up for it.
    if (item.color.a <= 0) continue;
    switch (item.kind) {
      case DrawItem::Kind::Sprite: DrawSprite(item); break;
      case DrawItem::Kind::Rect: DrawRect(item); break;
      case DrawItem::Kind::Line: DrawLine(item); break;
      case DrawItem::Kind::Text: DrawText(item); break;
    }
  }
}

void DrawListRenderer::DrawSprite(const DrawItem& item) {
  float fill = engine::Clamp01(item.fillAmount);
  if (fill <= 0 || item.size.x == 0 || item.size.y == 0) return;
  SDL_Texture* texture = sprites_.Get(item.sprite, item.size);
  if (!texture) return;
  SDL_Color color = ToSdlColor(item.color);
  // A negative size mirrors the picture and so does the flag, so both together cancel out: flipX
  // with a width of -40 draws unmirrored.
  bool flipX = item.flipX != (item.size.x < 0), flipY = item.flipY != (item.size.y < 0);

  if (item.fillMethod == FillMethod::Radial360 && fill < 1) {
    // The mesh vertices carry the item's colour, so modulation left over from an earlier copy has
    // to be neutral or it would tint the fill twice.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // The signed size and the raw flags go in, not flipX and flipY, because RadialFillMesh
    // combines them itself.
    SpriteQuad quad{item.center, item.size, item.rotation, item.flipX, item.flipY, color};
    RenderMesh(renderer_, texture, RadialFillMesh(quad, fill, height_));
    return;
  }

  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  float w = std::abs(item.size.x), h = std::abs(item.size.y);
  SDL_FRect dst{item.center.x - w / 2, static_cast<float>(height_) - item.center.y - h / 2, w, h};
  SDL_Rect src{0, 0, tw, th};
  SDL_FPoint pivot{w / 2, h / 2};
  if (fill < 1 && item.fillMethod == FillMethod::Horizontal) {
    // The visible share starts at the left edge of the picture as shown.
    src.w = std::max(1, static_cast<int>(std::lround(tw * fill)));
    if (flipX) src.x = tw - src.w;
    // The width follows the rounded texel count, not fill, so texels keep their scale: 10 texels
    // at 0.25 round to 3, and a 200-pixel sprite shows 60 pixels.
    dst.w = w * static_cast<float>(src.w) / static_cast<float>(tw);
  } else if (fill < 1 && item.fillMethod == FillMethod::Vertical) {
    // ... and at the bottom edge.
    src.h = std::max(1, static_cast<int>(std::lround(th * fill)));
    // Unflipped, the bottom of the picture is the end of the texture; flipped, it is the start,
    // where src.y already is.
    if (!flipY) src.y = th - src.h;
    float shown = h * static_cast<float>(src.h) / static_cast<float>(th);
    dst.y += h - shown;
    dst.h = shown;
    // The pivot is relative to dst, whose top has moved down, so it moves up by as much to stay on
    // the item's centre. With h 100 and 25 shown, dst.y moves by 75 and the pivot becomes -25.
    pivot.y = h / 2 - (h - shown);
  }
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // Item rotation is counter-clockwise and SDL's is clockwise, hence the minus sign.
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, -item.rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
}

void DrawListRenderer::DrawRect(const DrawItem& item) {
  SDL_Color color = ToSdlColor(item.color);
  if (item.rotation != 0) {
    RenderMesh(renderer_, nullptr, RotatedRectMesh(item.center, item.size, item.rotation, color, height_));
    return;
  }
  float w = std::abs(item.size.x), h = std::abs(item.size.y);
  SDL_FRect rect{item.center.x - w / 2, static_cast<float>(height_) - item.center.y - h / 2, w, h};
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &rect);
}

void DrawListRenderer::DrawLine(const DrawItem& item) {
  RenderMesh(renderer_, nullptr, PolylineMesh(item.points, item.width, ToSdlColor(item.color), height_));
}

void DrawListRenderer::DrawText(const DrawItem& item) {
  SDL_Color color = ToSdlColor(item.color);
  int wrap = static_cast<int>(std::lround(std::abs(item.size.x)));
  const TextTextures::Rendered* text = texts_.Get(item.text, item.fontSize, color, wrap, item.align);
  if (!text) return;
  float boxW = std::abs(item.size.x);
  float left = item.center.x - boxW / 2;
  float x = item.align == engine::TextAlign::Left    ? left
            : item.align == engine::TextAlign::Right ? left + boxW - static_cast<float>(text->width)
                                                     : item.center.x - static_cast<float>(text->width) / 2;
  float y = static_cast<float>(height_) - item.center.y - static_cast<float>(text->height) / 2;
  // Whole pixels keep glyphs crisp.
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(text->width), static_cast<float>(text->height)};
  // Measured from the rounded corner, so the text turns about the item's centre whatever its
  // alignment: 40-pixel text at the left of a 100-pixel box pivots at x 50, outside the text
  // itself.
  SDL_FPoint pivot{item.center.x - dst.x, static_cast<float>(height_) - item.center.y - dst.y};
  SDL_SetTextureAlphaMod(text->texture.get(), color.a);
  SDL_RenderCopyExF(renderer_, text->texture.get(), nullptr, &dst, -item.rotation, &pivot, SDL_FLIP_NONE);
}

}  // namespace platform

#include "platform/sdl/draw_list_renderer.h"

#include <algorithm>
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

// A picture rasterised at its drawn size goes on whole pixels, one to one: no scaling.
bool OneToOne(int tw, int th, engine::Vec2 size) {
  return std::abs(static_cast<float>(tw) - std::abs(size.x)) <= 1 && std::abs(static_cast<float>(th) - std::abs(size.y)) <= 1;
}

long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, SpriteDiskCache spriteCache, std::string fontPath)
    : renderer_(renderer), sprites_(renderer, std::move(spriteCache)), texts_(renderer, std::move(fontPath)),
      boxes_(renderer), tints_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void DrawListRenderer::ResetTextures() {
  sprites_.Clear();
  texts_.Clear();
  boxes_.Clear();
  tints_.Clear();
}

void DrawListRenderer::Items(const engine::DrawList& list, const SDL_Rect* within) {
  // What lies under an opaque rectangle over all of the area is never seen (a screen fading in
  // from black starts all black): drawing starts at the last such cover, and the pictures
  // under it are not even loaded.
  const SDL_Rect area = within ? *within : SDL_Rect{0, 0, width_, height_};
  size_t first = list.items.size();
  while (first > 0 && !Covers(list.items[first - 1], area)) --first;
  if (within) SDL_RenderSetClipRect(renderer_, within);
  if (first > 0) {
    --first;
  } else {
    SDL_Color clear = ToSdlColor(list.clearColor);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    if (within) SDL_RenderFillRect(renderer_, within);  // a clear would ignore the clip
    else SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  bool clipping = false;  // an item's own clip is set
  for (size_t i = first; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (item.color.a <= 0) continue;
    if (within) {
      SDL_Rect extent = Extent(item);
      if (!SDL_HasIntersection(&extent, within)) continue;
    }
    if (item.clip.width > 0 && item.clip.height > 0) {
      SDL_Rect own{static_cast<int>(std::floor(item.clip.x)),
                   height_ - static_cast<int>(std::ceil(item.clip.y + item.clip.height)),
                   static_cast<int>(std::ceil(item.clip.width)), static_cast<int>(std::ceil(item.clip.height))};
      if (within && !SDL_IntersectRect(&own, within, &own)) continue;
      SDL_RenderSetClipRect(renderer_, &own);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(renderer_, within);
      clipping = false;
    }
    switch (item.kind) {
      case DrawItem::Kind::Sprite: DrawSprite(item); break;
      case DrawItem::Kind::Rect: DrawRect(item); break;
      case DrawItem::Kind::Line: DrawLine(item); break;
      case DrawItem::Kind::Text: DrawText(item); break;
      case DrawItem::Kind::RoundedBox: DrawRoundedBox(item); break;
    }
  }
  if (within || clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawListRenderer::Draw(const engine::DrawList& list) {
  const int width = width_, height = height_;
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  if (width_ != width || height_ != height) tints_.Clear();  // the sprites are drawn at new sizes
  sprites_.SetScreen(width_, height_);
  const long sprites = sprites_.StartDraw(), texts = texts_.StartDraw(), boxes = boxes_.StartDraw();
  Items(list, nullptr);
  sprites_.DropUnused(sprites);
  texts_.DropUnused(texts);
  boxes_.DropUnused(boxes);
}

std::vector<SDL_Rect> DrawListRenderer::DrawChanges(const engine::DrawList& before, const engine::DrawList& now) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const SDL_Rect screen{0, 0, width, height};
  if (width != width_ || height != height_ || before.clearColor != now.clearColor) {
    Draw(now);
    return {screen};
  }
  // A box for each item that differs (and for where it was): changes far apart are drawn
  // apart, not as the one box around them all.
  std::vector<SDL_Rect> boxes;
  auto add = [&](const DrawItem& item) {
    SDL_Rect e = Extent(item), onScreen;
    if (SDL_IntersectRect(&e, &screen, &onScreen)) boxes.push_back(onScreen);
  };
  const std::vector<DrawItem>& a = before.items;
  const std::vector<DrawItem>& b = now.items;
  if (a.size() == b.size()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!(a[i] == b[i])) add(a[i]), add(b[i]);
  } else {
    // Items came or went: everything between the common start and the common end changed.
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    for (size_t i = head; i < a.size() - tail; ++i) add(a[i]);
    for (size_t i = head; i < b.size() - tail; ++i) add(b[i]);
  }
  if (boxes.empty()) return {};
  sprites_.StartDraw();
  texts_.StartDraw();
  boxes_.StartDraw();
  for (bool changed = true; changed;) {
    changed = false;
    // A scaled blit cut by a box samples its picture a little differently from a whole one:
    // a box takes in every scaled sprite it reaches, so each is drawn whole as in a redraw.
    for (SDL_Rect& box : boxes)
      for (const DrawItem& item : now.items) {
        if (item.color.a <= 0) continue;
        SDL_Rect extent = Extent(item), e, both;
        if (!SDL_IntersectRect(&extent, &screen, &e) || !SDL_IntersectRect(&e, &box, &both) ||
            SDL_RectEquals(&both, &e) || !DrawnScaled(item))
          continue;
        SDL_UnionRect(&box, &e, &box);
        changed = true;
      }
    // Boxes that overlap become one when the box round both is no larger than the two: each
    // box is drawn from what covers it up, so a pixel drawn twice comes out the same, and
    // halos round chips that sit corner to corner are drawn apart, not with the corners
    // between them.
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size();) {
        SDL_Rect both;
        SDL_UnionRect(&boxes[i], &boxes[j], &both);
        if (!SDL_HasIntersection(&boxes[i], &boxes[j]) || Area(both) > Area(boxes[i]) + Area(boxes[j])) {
          ++j;
          continue;
        }
        boxes[i] = both;
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
        changed = true;
      }
  }
  // Past a third of the screen, sorting out what reaches into the boxes costs more than it saves.
  long drawn = 0;
  for (const SDL_Rect& box : boxes) drawn += Area(box);
  if (3 * drawn > static_cast<long>(width) * height) {
    Draw(now);
    return {screen};
  }
  for (const SDL_Rect& box : boxes) Items(now, &box);
  return boxes;
}

bool DrawListRenderer::Covers(const DrawItem& item, const SDL_Rect& area) {
  if (item.rotation != 0 || ToSdlColor(item.color).a != 255 || item.clip.width > 0) return false;
  float w = std::abs(item.size.x), h = std::abs(item.size.y);
  float left = item.center.x - w / 2, top = static_cast<float>(height_) - item.center.y - h / 2;
  auto over = [&area](float l, float t, float r, float b) {
    return l <= static_cast<float>(area.x) && t <= static_cast<float>(area.y) && r >= static_cast<float>(area.x + area.w) &&
           b >= static_cast<float>(area.y + area.h);
  };
  if (item.kind == DrawItem::Kind::Sprite) {
    // An opaque picture shown whole (a backdrop) hides all under it as a rectangle does; its
    // texture is looked at only when its box is near enough to cover the area.
    if (item.fillAmount < 1 || !over(left - 1, top - 1, left + w + 1, top + h + 1)) return false;
    const Placed placed = Place(item);
    if (!SpriteTextures::Opaque(placed.texture)) return false;
    left = placed.dst.x, top = placed.dst.y, w = placed.dst.w, h = placed.dst.h;
  } else if (item.kind != DrawItem::Kind::Rect) {
    return false;
  }
  return over(left, top, left + w, top + h);
}

bool DrawListRenderer::DrawnScaled(const DrawItem& item) {
  // Turned, mirrored and radially filled sprites go through a picture of their own first.
  if (item.kind != DrawItem::Kind::Sprite || item.rotation != 0 || item.flipX != (item.size.x < 0) ||
      item.flipY != (item.size.y < 0) || (item.fillMethod == FillMethod::Radial360 && item.fillAmount < 1))
    return false;
  const Placed placed = Place(item);
  return placed.texture && !placed.oneToOne;
}

SDL_Rect DrawListRenderer::Extent(const DrawItem& item) {
  constexpr float kMargin = 2;  // one-to-one drawing may move a sprite by a pixel; smoothing
  float halfW = std::abs(item.size.x) / 2, halfH = std::abs(item.size.y) / 2;
  float cx = item.center.x, cy = static_cast<float>(height_) - item.center.y;
  if (item.kind == DrawItem::Kind::Line) {
    if (item.points.empty()) return {0, 0, 0, 0};
    float x0 = item.points[0].x, x1 = x0, y0 = item.points[0].y, y1 = y0;
    for (engine::Vec2 p : item.points) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    halfW = (x1 - x0) / 2 + item.width / 2;
    halfH = (y1 - y0) / 2 + item.width / 2;
    cx = (x0 + x1) / 2;
    cy = static_cast<float>(height_) - (y0 + y1) / 2;
  } else if (item.kind == DrawItem::Kind::Text) {
    const TextTextures::Rendered* text =
        texts_.Get(item.text, item.fontSize, ToSdlColor(item.color), static_cast<int>(std::lround(std::abs(item.size.x))),
                   item.align, item.bold);
    if (!text) return {0, 0, 0, 0};
    // The text's own box, wherever its alignment puts it within the item's width.
    float reach = std::max(halfW, static_cast<float>(text->width));
    halfW = reach;
    halfH = std::max(halfH, static_cast<float>(text->height) / 2);
  }
  if (item.rotation != 0) halfW = halfH = std::hypot(halfW, halfH);
  halfW += kMargin;
  halfH += kMargin;
  const int x0 = static_cast<int>(std::floor(cx - halfW)), y0 = static_cast<int>(std::floor(cy - halfH));
  const int x1 = static_cast<int>(std::ceil(cx + halfW)), y1 = static_cast<int>(std::ceil(cy + halfH));
  return {x0, y0, x1 - x0, y1 - y0};
}

DrawListRenderer::Placed DrawListRenderer::Place(const DrawItem& item) {
  Placed placed;
  const float screenY = static_cast<float>(height_) - item.center.y;
  // A big picture reaching well past the screen (a backdrop wider than a portrait window)
  // keeps only its part on screen.
  const int w = static_cast<int>(std::lround(item.size.x)), h = static_cast<int>(std::lround(item.size.y));
  if (item.rotation == 0 && !item.flipX && !item.flipY && w > 0 && h > 0 && item.fillAmount >= 1 &&
      4L * w * h >= long{width_} * height_) {
    const SDL_Rect whole{static_cast<int>(std::round(item.center.x - static_cast<float>(w) / 2)),
                         static_cast<int>(std::round(screenY - static_cast<float>(h) / 2)), w, h};
    const SDL_Rect screen{0, 0, width_, height_};
    SDL_Rect visible;
    if (SDL_IntersectRect(&whole, &screen, &visible) && 4L * visible.w * visible.h < 3L * w * h) {
      const SDL_Rect part{visible.x - whole.x, visible.y - whole.y, visible.w, visible.h};
      const SpriteTextures::Shown shown = sprites_.GetPart(item.sprite, item.size, part);
      placed.texture = shown.texture;
      if (shown.texture && SDL_RectEquals(&shown.part, &part)) {
        placed.src = {0, 0, part.w, part.h};
        placed.dst = {static_cast<float>(visible.x), static_cast<float>(visible.y), static_cast<float>(part.w),
                      static_cast<float>(part.h)};
        placed.oneToOne = true;
        return placed;
      }
    }
  }
  if (!placed.texture) placed.texture = sprites_.Get(item.sprite, item.size);
  if (!placed.texture) return placed;
  int tw = 0, th = 0;
  SDL_QueryTexture(placed.texture, nullptr, nullptr, &tw, &th);
  placed.src = {0, 0, tw, th};
  placed.oneToOne = OneToOne(tw, th, item.size);
  if (placed.oneToOne) {
    const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
    placed.dst = {std::round(item.center.x - fw / 2), std::round(screenY - fh / 2), fw, fh};
  } else {
    const float fw = std::abs(item.size.x), fh = std::abs(item.size.y);
    placed.dst = {item.center.x - fw / 2, screenY - fh / 2, fw, fh};
  }
  return placed;
}

void DrawListRenderer::DrawSprite(const DrawItem& item) {
  float fill = engine::Clamp01(item.fillAmount);
  if (fill <= 0 || item.size.x == 0 || item.size.y == 0) return;
  const Placed placed = Place(item);
  SDL_Texture* texture = placed.texture;
  if (!texture) return;
  SDL_Color color = ToSdlColor(item.color);
  bool flipX = item.flipX != (item.size.x < 0), flipY = item.flipY != (item.size.y < 0);

  if (item.fillMethod == FillMethod::Radial360 && fill < 1) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SpriteQuad quad{item.center, item.size, item.rotation, item.flipX, item.flipY, color};
    RenderMesh(renderer_, texture, RadialFillMesh(quad, fill, height_));
    return;
  }

  SDL_FRect dst = placed.dst;
  const float w = dst.w, h = dst.h;
  SDL_Rect src = placed.src;
  const int tw = src.w, th = src.h;
  SDL_FPoint pivot{w / 2, h / 2};
  if (fill < 1 && item.fillMethod == FillMethod::Horizontal) {
    // The visible share starts at the left edge of the picture as shown.
    src.w = std::max(1, static_cast<int>(std::lround(tw * fill)));
    if (flipX) src.x = tw - src.w;
    dst.w = w * static_cast<float>(src.w) / static_cast<float>(tw);
  } else if (fill < 1 && item.fillMethod == FillMethod::Vertical) {
    // ... and at the bottom edge.
    src.h = std::max(1, static_cast<int>(std::lround(th * fill)));
    if (!flipY) src.y = th - src.h;
    float shown = h * static_cast<float>(src.h) / static_cast<float>(th);
    dst.y += h - shown;
    dst.h = shown;
    pivot.y = h / 2 - (h - shown);
  }
  // A picture with see-through pixels, tinted, on whole pixels: from its tinted copy, if kept.
  const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
  if (software_ && tinted && placed.oneToOne && item.rotation == 0 && !flipX && !flipY && !SpriteTextures::Opaque(texture))
    if (SDL_Texture* copy = tints_.Get(item.sprite, texture, color)) {
      texture = copy;
      color = {255, 255, 255, 255};
    }
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  // An opaque picture shown as it is goes on as a plain copy, several times faster than
  // blending each pixel; turned, it has see-through corners.
  const bool copy = SpriteTextures::Opaque(texture) && color.a == 255 && item.rotation == 0;
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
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
  // Blending an opaque colour gives the colour itself: a plain fill does it several times faster.
  if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &rect);
  if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void DrawListRenderer::DrawRoundedBox(const DrawItem& item) {
  RoundedBoxStyle style{item.radius, ToSdlColor(item.color), ToSdlColor(item.color2), ToSdlColor(item.outline),
                        item.outlineWidth};
  // On whole pixels, a box seen before is a copy of its picture.
  const int w = static_cast<int>(std::lround(std::abs(item.size.x))), h = static_cast<int>(std::lround(std::abs(item.size.y)));
  if (SDL_Texture* picture = boxes_.Get(style, w, h)) {
    const int m = BoxTextures::kMargin;
    SDL_Rect dst{static_cast<int>(std::lround(item.center.x - static_cast<float>(w) / 2)) - m,
                 static_cast<int>(std::lround(static_cast<float>(height_) - item.center.y - static_cast<float>(h) / 2)) - m,
                 w + 2 * m, h + 2 * m};
    SDL_RenderCopy(renderer_, picture, nullptr, &dst);
    return;
  }
  RenderMesh(renderer_, nullptr, RoundedBoxMesh(item.center, item.size, style, height_));
}

void DrawListRenderer::DrawLine(const DrawItem& item) {
  RenderMesh(renderer_, nullptr, PolylineMesh(item.points, item.width, ToSdlColor(item.color), height_));
}

void DrawListRenderer::DrawText(const DrawItem& item) {
  SDL_Color color = ToSdlColor(item.color);
  float boxW = std::abs(item.size.x);
  int wrap = item.wrap ? static_cast<int>(std::lround(boxW)) : 0;
  const TextTextures::Rendered* text = texts_.Get(item.text, item.fontSize, color, wrap, item.align, item.bold);
  // One line that does not fit is drawn at the size at which it does.
  if (text && !item.wrap && boxW >= 1 && static_cast<float>(text->width) > boxW) {
    const int smaller = std::max(1, static_cast<int>(static_cast<float>(item.fontSize) * boxW / static_cast<float>(text->width)));
    text = texts_.Get(item.text, smaller, color, 0, item.align, item.bold);
  }
  if (!text) return;
  float left = item.center.x - boxW / 2;
  float x = item.align == engine::TextAlign::Left    ? left
            : item.align == engine::TextAlign::Right ? left + boxW - static_cast<float>(text->width)
                                                     : item.center.x - static_cast<float>(text->width) / 2;
  float y = static_cast<float>(height_) - item.center.y - static_cast<float>(text->height) / 2;
  // Whole pixels keep glyphs crisp.
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(text->width), static_cast<float>(text->height)};
  SDL_FPoint pivot{item.center.x - dst.x, static_cast<float>(height_) - item.center.y - dst.y};
  SDL_SetTextureAlphaMod(text->texture.get(), color.a);
  SDL_RenderCopyExF(renderer_, text->texture.get(), nullptr, &dst, -item.rotation, &pivot, SDL_FLIP_NONE);
}

}  // namespace platform

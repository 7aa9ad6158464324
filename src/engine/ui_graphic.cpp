/*
 * Turns images, text and rounded boxes into draw items, appended from back to front: shadow, then
 * body, then gloss. The layout's box is already in pixels, so only sizes authored in canvas units,
 * such as fonts, radii and offsets, are multiplied by the layout's scale. A graphic whose tinted
 * alpha is zero or less adds nothing, not even its shadow.
 */
#include "engine/ui_graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void Image::Draw(const UILayout& layout, Color tint, std::vector<DrawItem>& out) const {
  Color c = Multiply(color, tint);
  if (c.a <= 0 || layout.rect.width <= 0 || layout.rect.height <= 0) return;
  Vec2 size{layout.rect.width, layout.rect.height};
  if (preserveAspect && !sprite.name.empty()) {
    if (const SpriteInfo* info = Resources::Sprite(sprite.name); info && info->pixels.x > 0 && info->pixels.y > 0) {
      // The smaller ratio makes the whole sprite fit: a 200x100 sprite in a 100x100 box gets 0.5
      // and is drawn 100x50, centred.
      float fit = std::min(size.x / info->pixels.x, size.y / info->pixels.y);
      size = info->pixels * fit;
    }
  }
  DrawItem& item = out.emplace_back();
  item.kind = sprite.name.empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Sprite;
  item.sprite = sprite.name;
  item.center = layout.rect.center();
  item.size = size;
  item.rotation = layout.rotation;
  item.color = c;
  item.flipX = layout.scale.x < 0;
  item.flipY = layout.scale.y < 0;
  item.fillAmount = Clamp01(fillAmount);
  item.fillMethod = fillMethod;
}

void Text::Draw(const UILayout& layout, Color tint, std::vector<DrawItem>& out) const {
  Color c = Multiply(color, tint);
  // Rounded to whole pixels: size 24 at scale 1.3 is 31.2 and becomes 31. Text that rounds to 0 is
  // not drawn.
  int pixels = static_cast<int>(std::lround(static_cast<float>(fontSize) * std::abs(layout.scale.y)));
  if (c.a <= 0 || text.empty() || pixels <= 0) return;
  if (shadowColor.a > 0) {
    DrawItem& shadow = out.emplace_back();
    shadow.kind = DrawItem::Kind::Text;
    shadow.center = layout.rect.center() + Vec2::Scale(shadowOffset, layout.scale);
    shadow.size = {layout.rect.width, layout.rect.height};
    shadow.rotation = layout.rotation;
    // The shadow follows the text's alpha but not its hue, so it fades along with the text and
    // keeps its own colour.
    shadow.color = Multiply(shadowColor, {1, 1, 1, c.a});
    shadow.text = text;
    shadow.fontSize = pixels;
    shadow.align = alignment;
    shadow.bold = bold;
  }
  DrawItem& item = out.emplace_back();
  item.kind = DrawItem::Kind::Text;
  item.center = layout.rect.center();
  item.size = {layout.rect.width, layout.rect.height};
  item.rotation = layout.rotation;
  item.color = c;
  item.text = text;
  item.fontSize = pixels;
  item.align = alignment;
  item.wrap = wrap;
  item.bold = bold;
}

void RoundedBox::Draw(const UILayout& layout, Color tint, std::vector<DrawItem>& out) const {
  Color c = Multiply(color, tint);
  if (c.a <= 0 || layout.rect.width <= 0 || layout.rect.height <= 0) return;
  const float pixels = std::abs(layout.scale.y);
  // The returned reference points into out and holds only until the next item is appended, which
  // may move the vector's storage. Finish with one item before adding another.
  auto box = [&](Vec2 offset) -> DrawItem& {
    DrawItem& item = out.emplace_back();
    item.kind = DrawItem::Kind::RoundedBox;
    item.center = layout.rect.center() + offset;
    item.size = {layout.rect.width, layout.rect.height};
    item.radius = radius * pixels;
    return item;
  };
  if (shadowColor.a > 0) {
    DrawItem& shadow = box(Vec2::Scale(shadowOffset, layout.scale));
    shadow.color = shadow.color2 = Multiply(shadowColor, {1, 1, 1, c.a});
  }
  DrawItem& item = box({});
  const float keep = 1 - Clamp01(shade);
  item.color = c;
  // Only the colour channels darken, by the shade: 0.2 leaves 0.8 of each at the bottom, with the
  // alpha unchanged.
  item.color2 = {c.r * keep, c.g * keep, c.b * keep, c.a};
  item.outline = Multiply(outlineColor, tint);
  item.outlineWidth = outlineWidth * pixels;
  if (gloss > 0) {
    const Rect& r = layout.rect;
    // For a 300x100 box at scale 1 with radius 24 and no outline, the inset is 2 + 8 = 10, the
    // strip is 26 high, and its width is 300 - 2 * 16.8 = 266.4, which keeps it clear of the round
    // corners.
    const float inset = std::max(outlineWidth * pixels, 2.0f) + std::min(r.height * 0.08f, 8 * pixels);
    const float height = std::min(r.height * 0.26f, 28 * pixels);
    const float width = r.width - 2 * std::max(item.radius * 0.7f, inset);
    // A box too narrow for its corners gets no strip.
    if (width > 0 && height > 0) {
      DrawItem& shine = out.emplace_back();
      shine.kind = DrawItem::Kind::RoundedBox;
      // Measured down from the top edge, as y grows upwards: in that 100 high box the strip's
      // centre is at 100 - 10 - 13 = 77.
      shine.center = {r.center().x, r.y + r.height - inset - height / 2};
      shine.size = {width, height};
      shine.radius = height / 2;
      shine.color = {1, 1, 1, Clamp01(gloss) * c.a};
      shine.color2 = {1, 1, 1, Clamp01(gloss) * c.a * 0.25f};
    }
  }
}

}  // namespace engine

/*
 * Turns a sprite renderer into at most one draw item in screen coordinates. Draw takes its local
 * size from DrawSize, scales it and adds nothing when the result is empty, transparent or out of
 * view.
 */
#include "engine/sprite.h"

#include <cmath>

#include "engine/object.h"

namespace engine {

Vec2 SpriteRenderer::DrawSize() const {
  if (sprite.name.empty()) return {};
  // One nonzero side is enough to override the sprite's own size.
  if (size.x != 0 || size.y != 0) return size;
  const SpriteInfo* info = Resources::Sprite(sprite.name);
  return info ? info->size : Vec2{};
}

void SpriteRenderer::Draw(const WorldView& view, std::vector<DrawItem>& out) const {
  Vec2 local = DrawSize();
  if (local.x == 0 || local.y == 0 || color.a <= 0) return;
  const Transform& t = transform();
  Vec2 scale = t.lossyScale();
  Vec2 pixels = Vec2::Scale(Vec2::Scale(local, scale), drawScale) * view.pixelsPerUnit;
  // The shift is added after the transform, so the object's rotation and scale do not affect it.
  Vec2 center = view.ToScreen(t.position() + drawOffset);
  float rotation = t.rotation();
  if (!view.Visible(center, pixels, rotation)) return;
  DrawItem& item = out.emplace_back();
  item.kind = DrawItem::Kind::Sprite;
  item.sprite = sprite.name;
  item.center = center;
  // Sizes go out unsigned; the scale's sign moves into the flips, so flipX with scale.x of -1
  // cancels out.
  item.size = {std::abs(pixels.x), std::abs(pixels.y)};
  item.rotation = rotation;
  item.color = color;
  // A negative scale mirrors the picture.
  item.flipX = flipX != (scale.x < 0);
  item.flipY = flipY != (scale.y < 0);
  if (clip.width > 0 && clip.height > 0) {
    Vec2 low = view.ToScreen({clip.x, clip.y}), high = view.ToScreen({clip.x + clip.width, clip.y + clip.height});
    item.clip = {low.x, low.y, high.x - low.x, high.y - low.y};
  }
}

}  // namespace engine

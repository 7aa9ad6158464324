/*
 * Recomputes the box only when the parent's size differs from the last one fitted, so the call
 * made each frame is normally just a comparison.
 */
#include "ui/cover_image.h"

#include "engine/object.h"
#include "engine/resources.h"
#include "engine/ui.h"

void CoverImage::Fit() {
  auto* rect = Get<engine::RectTransform>();
  const auto* image = Get<engine::Image>();
  const engine::Object* parent = transform().parent();
  const auto* box = parent ? parent->Get<engine::RectTransform>() : nullptr;
  const engine::SpriteInfo* picture = image && image->sprite ? engine::Resources::Sprite(image->sprite.name) : nullptr;
  if (!rect || !box || !picture || picture->pixels.x <= 0 || picture->pixels.y <= 0) return;
  const engine::Vec2 size{box->rect().width, box->rect().height};
  if (size == fitted_ || size.x <= 0 || size.y <= 0) return;
  fitted_ = size;
  const float aspect = picture->pixels.x / picture->pixels.y;
  rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = {};
  // The side that would fall short sets the scale: a square picture in a 1600 by 900 parent has
  // aspect 1 against 1.78, so it becomes 1600 by 1600.
  rect->sizeDelta = size.x / size.y > aspect ? engine::Vec2{size.x, size.x / aspect} : engine::Vec2{size.y * aspect, size.y};
}

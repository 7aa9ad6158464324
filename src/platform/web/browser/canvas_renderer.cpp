/*
 * Replays a draw list, in list order, as calls to the page's canvas imports. Draw opens and closes
 * a clip around the items that have one, and turns each y from the list's upward axis into the
 * canvas's downward one. Sprites are named to the page once and drawn by number afterwards;
 * SpriteIndex keeps those numbers, failures included.
 */
#include "platform/web/browser/canvas_renderer.h"

#include <cmath>

#include "engine/log.h"
#include "engine/resources.h"
#include "platform/web/browser/page_imports.h"

namespace platform {

using engine::DrawItem;

int CanvasRenderer::SpriteIndex(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  const engine::SpriteInfo* info = engine::Resources::Sprite(name);
  // The map's size before the insert is unique but may skip: a found, a missing and a found name
  // get 0, -1 and 2. Storing the -1 too means a missing sprite is looked up and logged once.
  int index = info ? static_cast<int>(sprites_.size()) : -1;
  if (info) {
    chipfall_canvas_define_sprite(index, info->path.c_str());
  } else {
    engine::Log::Warning("sprite '" + std::string(name) + "': " +
                         (engine::Resources::HasSprite(name) ? "its file cannot be read" : "not found") +
                         "; drawn as nothing");
  }
  sprites_.emplace(std::string(name), index);
  return index;
}

void CanvasRenderer::Draw(const engine::DrawList& list, int height) {
  const float h = static_cast<float>(height);
  const engine::Color& clear = list.clearColor;
  chipfall_canvas_begin(clear.r, clear.g, clear.b);
  for (const DrawItem& item : list.items) {
    const engine::Color& c = item.color;
    // Skipped before the clip is opened, so clip and unclip stay paired.
    if (c.a <= 0) continue;
    // A clip without area means no clipping, not that everything is hidden.
    const bool clipped = item.clip.width > 0 && item.clip.height > 0;
    // The clip's y is its lower edge: at canvas height 600, y 100 and height 50 put its top at
    // 450.
    if (clipped) chipfall_canvas_clip(item.clip.x, h - item.clip.y - item.clip.height, item.clip.width, item.clip.height);
    switch (item.kind) {
      case DrawItem::Kind::Sprite: DrawSprite(item, h); break;
      case DrawItem::Kind::Rect:
        chipfall_canvas_rect(item.center.x, h - item.center.y, std::abs(item.size.x), std::abs(item.size.y),
                             item.rotation, c.r, c.g, c.b, c.a);
        break;
      case DrawItem::Kind::Line: DrawLine(item, h); break;
      case DrawItem::Kind::Text:
        // Leaves the switch only, so the unclip below still runs.
        if (item.text.empty()) break;
        chipfall_canvas_text(item.text.c_str(), item.center.x, h - item.center.y, std::abs(item.size.x),
                             item.rotation, item.fontSize, static_cast<int>(item.align), item.bold ? 1 : 0, c.r, c.g,
                             c.b, c.a);
        break;
      case DrawItem::Kind::RoundedBox: {
        const float top[4] = {c.r, c.g, c.b, c.a};
        const float bottom[4] = {item.color2.r, item.color2.g, item.color2.b, item.color2.a};
        const float outline[4] = {item.outline.r, item.outline.g, item.outline.b, item.outline.a};
        chipfall_canvas_box(item.center.x, h - item.center.y, std::abs(item.size.x), std::abs(item.size.y), item.radius,
                            top, bottom, outline, item.outlineWidth);
        break;
      }
    }
    if (clipped) chipfall_canvas_unclip();
  }
}

void CanvasRenderer::DrawSprite(const DrawItem& item, float height) {
  float fill = engine::Clamp01(item.fillAmount);
  // Returns before SpriteIndex, so a picture that shows nothing is not defined on the page.
  if (fill <= 0 || item.size.x == 0 || item.size.y == 0) return;
  int index = SpriteIndex(item.sprite);
  if (index < 0) return;
  const engine::Color& c = item.color;
  // A negative size mirrors the picture, as a flip does.
  bool flipX = item.flipX != (item.size.x < 0), flipY = item.flipY != (item.size.y < 0);
  // The mirroring is now in the flip flags, so sizes go as positive: width -40 with flipX unset is
  // sent as 40, flipped.
  chipfall_canvas_sprite(index, item.center.x, height - item.center.y, std::abs(item.size.x), std::abs(item.size.y),
                         item.rotation, c.r, c.g, c.b, c.a, flipX, flipY, fill, static_cast<int>(item.fillMethod));
}

void CanvasRenderer::DrawLine(const DrawItem& item, float height) {
  if (item.points.size() < 2) return;
  points_.clear();
  for (const engine::Vec2& p : item.points) {
    points_.push_back(p.x);
    points_.push_back(height - p.y);
  }
  const engine::Color& c = item.color;
  // The count is in points, not floats: 3 points stand for 6 values.
  chipfall_canvas_line(points_.data(), static_cast<int>(item.points.size()), std::max(item.width, 0.5f), c.r, c.g,
                       c.b, c.a);
}

}  // namespace platform

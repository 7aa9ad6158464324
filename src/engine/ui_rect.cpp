/*
 * Computes UI boxes by climbing to the root canvas, or to the screen when there is none, and
 * applying each RectTransform on the way back down. LayoutOf does this in screen pixels through
 * Place; LocalSize does it in canvas units, for size alone. Nothing is cached, so each call
 * reflects the current anchors and transforms.
 */
#include "engine/ui_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/screen.h"

namespace engine {
namespace {
Vec2 Abs(Vec2 v) { return {std::abs(v.x), std::abs(v.y)}; }

const Canvas* RootCanvasOn(const Object& o) {
  const Canvas* c = o.Get<Canvas>();
  return c && c->IsRoot() ? c : nullptr;
}

UILayout ScreenLayout() {
  return {Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, {1, 1}, 0};
}
}  // namespace

UILayout RectTransform::Place(const UILayout& parent) const {
  Vec2 origin{parent.rect.x, parent.rect.y}, extent{parent.rect.width, parent.rect.height};
  // Offsets and sizes use the unsigned scale, so a mirrored parent does not move its children to
  // the other side; the sign travels on only in the returned scale.
  Vec2 parentScale = Abs(parent.scale);
  Vec2 lo = origin + Vec2::Scale(anchorMin, extent);
  Vec2 hi = origin + Vec2::Scale(anchorMax, extent);
  Vec2 reference{Lerp(lo.x, hi.x, pivot.x), Lerp(lo.y, hi.y, pivot.y)};
  // Under a 1440x2560 parent at scale 2, default anchors with anchoredPosition (10, 0) put the
  // pivot at (740, 1280); the default 100x100 size becomes 200x200 pixels, with its corner at
  // (640, 1180).
  Vec2 pivotAt = reference + Vec2::Scale(anchoredPosition + transform().localPosition, parentScale);
  Vec2 own = transform().localScale;
  // The anchored span is already in pixels, so only sizeDelta is multiplied by the parent's scale.
  Vec2 size = Vec2::Scale(hi - lo + Vec2::Scale(sizeDelta, parentScale), Abs(own));
  size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  Vec2 corner = pivotAt - Vec2::Scale(pivot, size);
  return {Rect{corner.x, corner.y, size.x, size.y}, Vec2::Scale(parent.scale, own),
          parent.rotation + transform().localRotation};
}

UILayout RectTransform::LayoutOf(const Object& o) {
  // A root canvas ends the climb, so the boxes of objects above it have no effect.
  if (const Canvas* c = RootCanvasOn(o)) return c->RootLayout();
  Object* parent = o.transform.parent();
  UILayout above = parent ? LayoutOf(*parent) : ScreenLayout();
  const RectTransform* rt = o.Get<RectTransform>();
  return rt ? rt->Place(above) : above;
}

Vec2 RectTransform::LocalSize(const Object& o) {
  if (const Canvas* c = RootCanvasOn(o)) return c->RootSize();
  Object* parent = o.transform.parent();
  Vec2 above = parent ? LocalSize(*parent)
                      : Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  const RectTransform* rt = o.Get<RectTransform>();
  if (!rt) return above;
  // Full-stretch anchors with sizeDelta (-20, -20) in a 720x1280 parent give 700x1260. localScale
  // is left out, so scaling an element does not change its own size.
  Vec2 size = Vec2::Scale(rt->anchorMax - rt->anchorMin, above) + rt->sizeDelta;
  return {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
}

Rect RectTransform::ScreenRect() const { return LayoutOf(object()).rect; }

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

}  // namespace engine

/*
 * Projects a polyline to screen space and emits it as one draw item unless its bounding box is out
 * of view.
 */
#include "engine/line.h"

#include <algorithm>

#include "engine/object.h"

namespace engine {

void LineRenderer::Draw(const WorldView& view, std::vector<DrawItem>& out) const {
  if (points.size() < 2 || width <= 0 || color.a <= 0) return;
  std::vector<Vec2> screen;
  screen.reserve(points.size());
  Vec2 lo = {1e30f, 1e30f}, hi = {-1e30f, -1e30f};
  for (Vec2 p : points) {
    Vec2 s = view.ToScreen(useWorldSpace ? p : transform().TransformPoint(p));
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    screen.push_back(s);
  }
  float pixels = width * view.pixelsPerUnit;
  // The box grows by the line's pixel width, half on each side, so a thick line is kept while just
  // its edge shows.
  if (!view.Visible((lo + hi) / 2, hi - lo + Vec2{pixels, pixels}, 0)) return;
  DrawItem& item = out.emplace_back();
  item.kind = DrawItem::Kind::Line;
  item.points = std::move(screen);
  item.width = pixels;
  item.color = color;
}

}  // namespace engine

#pragma once
// A polyline of a fixed width (a lightning bolt, a link between cells), in world units.
#include <vector>

#include "engine/animation_targets.h"
#include "engine/world_renderer.h"

namespace engine {

class LineRenderer : public WorldRenderer, public Tintable {
 public:
  std::vector<Vec2> points;
  // When false the points are in the object's space and follow its transform.
  bool useWorldSpace = true;
  float width = 0.1f;  // world units
  Color color;

  void SetPositions(std::vector<Vec2> p) { points = std::move(p); }
  int positionCount() const { return static_cast<int>(points.size()); }

  void Draw(const WorldView& view, std::vector<DrawItem>& out) const override;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

}  // namespace engine

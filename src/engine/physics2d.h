#pragma once
// 2D shapes on scene objects that point and ray queries can hit: what the player pressed,
// which cell lies under a world point. There is no simulation, only queries.
#include <cmath>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Object;

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  Vec2 offset;  // local position of the shape's centre
  // Which of several overlapping colliders a query reports: the highest layerOrder wins,
  // then the one created last (drawn last, so on top).
  int layerOrder = 0;

  // Follows the transform: position, rotation and scale.
  virtual bool OverlapPoint(Vec2 world) const = 0;
  // The smallest t in [0, maxDistance] with origin + direction * t inside the shape
  // (0 when the origin is inside); direction has unit length. Negative when missed.
  virtual float RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const = 0;
  virtual Rect bounds() const = 0;  // world-space box around the shape

  // Creation order; later colliders win ties.
  long serial() const { return serial_; }

 private:
  long serial_;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 world) const override;
  float RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const override;
  Rect bounds() const override;
};

// The radius scales with the larger of the object's two scale factors.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;
  float RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const override;
  Rect bounds() const override;
};

struct RaycastHit2D {
  Object* object = nullptr;
  Collider2D* collider = nullptr;
  std::string tag;
  Vec2 point;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

// Queries see colliders that are enabled on active objects.
class Physics2D {
 public:
  // The nearest collider along the ray; a zero direction is a point query at origin.
  // Ties (several containing the origin) go by Collider2D::layerOrder, then creation order.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITY);
  // The top-most collider containing the point.
  static RaycastHit2D OverlapPoint(Vec2 point);
  // Every collider containing the point, top-most first.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
};

}  // namespace engine

/*
 * Answers point and ray queries by scanning a per-world list of colliders. Each collider adds
 * itself on construction and removes itself on destruction, so the list holds plain pointers and
 * owns nothing. A query skips colliders that are not active and enabled, asks each remaining shape
 * through its virtual test, and settles ties with OnTop. Boxes are tested in the object's local
 * space, circles in world space with a scaled radius.
 */
#include "engine/physics2d.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {
namespace {
std::vector<Collider2D*>& Colliders() {
  static PerWorld<std::vector<Collider2D*>> colliders; // creation order
  return colliders();
}
PerWorld<long> g_nextSerial{0};

bool Queryable(const Collider2D& c) { return c.isActiveAndEnabled(); }

// True when a should be reported instead of b.
bool OnTop(const Collider2D& a, const Collider2D& b) {
  if (a.layerOrder != b.layerOrder) return a.layerOrder > b.layerOrder;
  return a.serial() > b.serial();
}

RaycastHit2D HitOf(Collider2D* c, Vec2 point, float distance) {
  // A miss becomes a default hit, which converts to false, so callers may pass a meaningless
  // point.
  if (!c) return {};
  return {&c->object(), c, c->object().tag, point, distance};
}

// Slab test along one axis of the box; narrows [tmin, tmax], false when the ray misses.
bool Slab(float origin, float dir, float half, float& tmin, float& tmax) {
  // A ray parallel to the faces never crosses them, so it passes only if it already runs between
  // them; this also avoids dividing by almost zero.
  if (std::abs(dir) < 1e-9f) return origin >= -half && origin <= half;
  float t1 = (-half - origin) / dir, t2 = (half - origin) / dir;
  if (t1 > t2) std::swap(t1, t2);
  // From origin -3 with dir 1 and half 0.5, the crossings are 2.5 and 3.5, and the range shrinks
  // to those.
  tmin = std::max(tmin, t1);
  tmax = std::min(tmax, t2);
  return tmin <= tmax;
}
}  // namespace

Collider2D::Collider2D() : serial_(g_nextSerial()++) { Colliders().push_back(this); }

Collider2D::~Collider2D() { std::erase(Colliders(), this); }

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  Vec2 local = transform().InverseTransformPoint(world) - offset;
  return std::abs(local.x) <= std::abs(size.x) / 2 && std::abs(local.y) <= std::abs(size.y) / 2;
}

float BoxCollider2D::RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const {
  // The transform is affine, so a distance along the world ray is the same parameter along
  // the ray mapped into the box's own space.
  const Transform& t = transform();
  Vec2 o = t.InverseTransformPoint(origin);
  // Not normalized again: on an object scaled by 2 a unit direction becomes 0.5 long here, which
  // keeps t in world units.
  Vec2 d = t.InverseTransformPoint(origin + direction) - o;
  o -= offset;
  // Starting at 0 makes an origin inside the box return 0 and rejects a box behind the ray, whose
  // tmax is negative.
  float tmin = 0, tmax = maxDistance;
  if (!Slab(o.x, d.x, std::abs(size.x) / 2, tmin, tmax)) return -1;
  if (!Slab(o.y, d.y, std::abs(size.y) / 2, tmin, tmax)) return -1;
  return tmin;
}

Rect BoxCollider2D::bounds() const {
  const Transform& t = transform();
  Vec2 h{std::abs(size.x) / 2, std::abs(size.y) / 2};
  // Inverted infinities let the first corner set both ends. All four corners are needed because
  // rotation can make any of them the extreme.
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
    Vec2 p = t.TransformPoint(offset + corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace {
float WorldRadius(const CircleCollider2D& c) {
  Vec2 s = c.transform().lossyScale();
  return std::abs(c.radius) * std::max(std::abs(s.x), std::abs(s.y));
}
}  // namespace

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  float r = WorldRadius(*this);
  return (world - transform().TransformPoint(offset)).SqrLength() <= r * r;
}

float CircleCollider2D::RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const {
  float r = WorldRadius(*this);
  Vec2 m = origin - transform().TransformPoint(offset);
  float c = m.SqrLength() - r * r;
  if (c <= 0) return 0;
  // Solves t² + 2bt + c = 0, which holds only for a unit direction. For a centre 3 ahead and
  // radius 1, b is -3, c is 8, disc is 1 and t is 2.
  float b = Vec2::Dot(m, direction);
  // The origin is outside by now, so a ray heading away from the centre cannot hit.
  if (b > 0) return -1;
  float disc = b * b - c;
  if (disc < 0) return -1;
  float t = -b - std::sqrt(disc);
  return t <= maxDistance ? t : -1;
}

Rect CircleCollider2D::bounds() const {
  float r = WorldRadius(*this);
  Vec2 c = transform().TransformPoint(offset);
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
  if (direction.SqrLength() < 1e-12f) return OverlapPoint(origin);
  Vec2 dir = direction.Normalized();
  Collider2D* best = nullptr;
  float bestT = 0;
  for (Collider2D* c : Colliders()) {
    if (!Queryable(*c)) continue;
    float t = c->RayDistance(origin, dir, distance);
    if (t < 0) continue;
    // Exact equality is enough for the common tie: shapes containing the origin all return exactly
    // 0.
    if (!best || t < bestT || (t == bestT && OnTop(*c, *best))) {
      best = c;
      bestT = t;
    }
  }
  return HitOf(best, origin + dir * bestT, bestT);
}

RaycastHit2D Physics2D::OverlapPoint(Vec2 point) {
  Collider2D* best = nullptr;
  for (Collider2D* c : Colliders())
    if (Queryable(*c) && c->OverlapPoint(point) && (!best || OnTop(*c, *best))) best = c;
  return HitOf(best, point, 0);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : Colliders())
    if (Queryable(*c) && c->OverlapPoint(point)) out.push_back(c);
  std::ranges::sort(out, [](const Collider2D* a, const Collider2D* b) { return OnTop(*a, *b); });
  return out;
}

}  // namespace engine

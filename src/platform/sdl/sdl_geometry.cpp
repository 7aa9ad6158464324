/*
 * Builds triangle meshes for partly filled sprites, thick lines, rotated rectangles and rounded
 * boxes. Points are worked out with y up, around the shape's own centre where it has one, and are
 * flipped to SDL's y down only as each vertex is made, so angles and rotations need no special
 * care. Indices count from the start of the mesh they belong to. A radial fill or box without
 * area, or a line without two differing neighbouring points, gives an empty mesh.
 */
#include "platform/sdl/sdl_geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using engine::Vec2;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255.0f)); }

SDL_Vertex Vertex(Vec2 p, SDL_Color color, int height, Vec2 uv = {}) {
  // Only y is flipped: in a target 600 high, a point at y 100 lands at 500.
  return SDL_Vertex{{p.x, static_cast<float>(height) - p.y}, color, {uv.x, uv.y}};
}

void AddQuad(Mesh& mesh, int a, int b, int c, int d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

}  // namespace

SDL_Color ToSdlColor(const engine::Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Mesh RadialFillMesh(const SpriteQuad& quad, float fill, int height) {
  Mesh mesh;
  fill = engine::Clamp01(fill);
  if (fill <= 0) return mesh;
  float hx = std::abs(quad.size.x) / 2, hy = std::abs(quad.size.y) / 2;
  if (hx <= 0 || hy <= 0) return mesh;
  // A negative size mirrors the picture just as a flip does, so the two together cancel out.
  bool mirrorU = quad.flipX != (quad.size.x < 0), mirrorV = quad.flipY != (quad.size.y < 0);

  // Angles clockwise from straight down; the fan needs a vertex at each corner it passes so
  // its outline stays on the quad's edges.
  float end = fill * 360.0f;
  // The angle from straight down to the bottom left corner, 45 degrees for a square. There, a fill
  // of 0.5 ends at 180 and gives the angles 0, 45, 135 and 180, so three triangles.
  float corner = std::atan2(hx, hy) * engine::kRad2Deg;
  std::vector<float> angles{0};
  for (float a : {corner, 180 - corner, 180 + corner, 360 - corner})
    if (a > 0 && a < end) angles.push_back(a);
  angles.push_back(end);

  auto local = [&](float degrees) {
    float r = degrees * engine::kDeg2Rad;
    Vec2 d{-std::sin(r), -std::cos(r)};
    float tx = std::abs(d.x) > 1e-6f ? hx / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? hy / std::abs(d.y) : 1e30f;
    return d * std::min(tx, ty);
  };
  auto vertex = [&](Vec2 p) {
    // Texture v grows downwards while y grows upwards, hence the minus: the bottom left corner
    // gets (0, 1).
    Vec2 uv{0.5f + p.x / (2 * hx), 0.5f - p.y / (2 * hy)};
    if (mirrorU) uv.x = 1 - uv.x;
    if (mirrorV) uv.y = 1 - uv.y;
    return Vertex(quad.center + engine::Rotate(p, quad.rotation), quad.color, height, uv);
  };
  mesh.vertices.push_back(vertex({0, 0}));
  for (float a : angles) mesh.vertices.push_back(vertex(local(a)));
  for (int i = 1; i + 1 < static_cast<int>(mesh.vertices.size()); ++i)
    mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
  return mesh;
}

Mesh PolylineMesh(const std::vector<Vec2>& points, float width, SDL_Color color, int height) {
  Mesh mesh;
  // Lines thinner than half a pixel are widened to that, so they do not vanish.
  float half = std::max(width, 0.5f) / 2;
  Vec2 previousNormal;
  bool havePrevious = false;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1];
    Vec2 dir = (b - a).Normalized();
    if (dir.SqrLength() == 0) continue;  // a repeated point adds nothing
    // The direction turned a quarter to the left, half a width long; adding and subtracting it
    // gives the line's two sides.
    Vec2 n{-dir.y * half, dir.x * half};
    int base = static_cast<int>(mesh.vertices.size());
    if (havePrevious) {
      // Bevel: fill the wedge between the two segments on both sides of the joint.
      mesh.vertices.push_back(Vertex(a, color, height));
      mesh.vertices.push_back(Vertex(a + previousNormal, color, height));
      mesh.vertices.push_back(Vertex(a + n, color, height));
      mesh.vertices.push_back(Vertex(a - previousNormal, color, height));
      mesh.vertices.push_back(Vertex(a - n, color, height));
      mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 3, base + 4});
      // The wedge used five vertices, so the segment's own quad starts after them.
      base += 5;
    }
    mesh.vertices.push_back(Vertex(a + n, color, height));
    mesh.vertices.push_back(Vertex(b + n, color, height));
    mesh.vertices.push_back(Vertex(b - n, color, height));
    mesh.vertices.push_back(Vertex(a - n, color, height));
    AddQuad(mesh, base, base + 1, base + 2, base + 3);
    // Set only for segments that were drawn, so a joint across repeated points still uses the last
    // real direction.
    previousNormal = n;
    havePrevious = true;
  }
  return mesh;
}

Mesh RotatedRectMesh(Vec2 center, Vec2 size, float rotation, SDL_Color color, int height) {
  Mesh mesh;
  Vec2 h = size / 2;
  for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
    mesh.vertices.push_back(Vertex(center + engine::Rotate(corner, rotation), color, height));
  AddQuad(mesh, 0, 1, 2, 3);
  return mesh;
}

namespace {

SDL_Color Mix(SDL_Color a, SDL_Color b, float t) {
  auto mix = [t](Uint8 p, Uint8 q) {
    // Works in floats because the difference may be negative. There is no clamp, so t has to stay
    // within 0..1.
    return static_cast<Uint8>(std::lround(static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * t));
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

SDL_Color Transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

// The outline of the box grown by `out` pixels (shrunk when negative): its corners keep
// their centres, so every outline of one box runs parallel to the others.
std::vector<Vec2> Outline(Vec2 half, float radius, float out, int segments) {
  std::vector<Vec2> points;
  const float r = std::max(radius + out, 0.0f);
  // The centres of the corner arcs. With a half size of 50 by 20 and radius 10 they lie at 40 and
  // 10, so growing by 1 puts the right edge at 51.
  const Vec2 inner{half.x - radius, half.y - radius};
  const Vec2 corners[4] = {{inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= segments; ++i) {
      float a = (90.0f * static_cast<float>(c) + 90.0f * static_cast<float>(i) / static_cast<float>(segments)) *
                engine::kDeg2Rad;
      points.push_back(corners[c] + Vec2{std::cos(a), std::sin(a)} * r);
    }
  return points;
}

// Joins two outlines of the same length into a closed strip.
void Ring(Mesh& mesh, int outer, int inner, int count) {
  for (int i = 0; i < count; ++i) {
    // The last point joins the first again, which closes the strip.
    int j = (i + 1) % count;
    AddQuad(mesh, outer + i, outer + j, inner + j, inner + i);
  }
}

}  // namespace

Mesh RoundedBoxMesh(Vec2 center, Vec2 size, const RoundedBoxStyle& style, int height) {
  Mesh mesh;
  const Vec2 half{std::abs(size.x) / 2, std::abs(size.y) / 2};
  if (half.x <= 0 || half.y <= 0) return mesh;
  const float radius = std::clamp(style.radius, 0.0f, std::min(half.x, half.y));
  // A longer arc gets more steps: radius 10 gives 3, so 16 points in all. One count serves every
  // outline of the box, because Ring pairs their points by index.
  const int segments = std::clamp(static_cast<int>(radius / 3), 1, 12);
  const float border = std::clamp(style.outlineWidth, 0.0f, std::min(half.x, half.y));
  // Blends from the bottom colour at the lower edge to the top colour at the upper one, with the
  // middle halfway.
  auto fillAt = [&](Vec2 p) { return Mix(style.bottom, style.top, (p.y + half.y) / (2 * half.y)); };
  auto add = [&](const std::vector<Vec2>& points, auto colour) {
    int first = static_cast<int>(mesh.vertices.size());
    for (Vec2 p : points) mesh.vertices.push_back(Vertex(center + p, colour(p), height));
    return first;
  };

  const std::vector<Vec2> edge = Outline(half, radius, 0, segments);
  const int count = static_cast<int>(edge.size());
  const bool outlined = border > 0 && style.outline.a > 0;
  // The fill: a fan from the middle to the edge (or to the inside of the outline).
  const std::vector<Vec2> fillEdge = outlined ? Outline(half, radius, -border, segments) : edge;
  mesh.vertices.push_back(Vertex(center, fillAt({0, 0}), height));
  const int fill = add(fillEdge, fillAt);
  for (int i = 0; i < count; ++i) mesh.indices.insert(mesh.indices.end(), {0, fill + i, fill + (i + 1) % count});
  int rim = fill;
  if (outlined) {
    auto line = [&](Vec2) { return style.outline; };
    // The same positions as the fill's edge, but new vertices: sharing them would blend the fill's
    // colour into the outline.
    const int inner = add(fillEdge, line);
    rim = add(edge, line);
    Ring(mesh, rim, inner, count);
  }
  // The soft pixel: the rim's colours fading out.
  const std::vector<Vec2> soft = Outline(half, radius, 1, segments);
  int faded = static_cast<int>(mesh.vertices.size());
  for (int i = 0; i < count; ++i)
    mesh.vertices.push_back(Vertex(center + soft[static_cast<size_t>(i)],
                                   Transparent(mesh.vertices[static_cast<size_t>(rim + i)].color), height));
  Ring(mesh, faded, rim, count);
  return mesh;
}

}  // namespace platform

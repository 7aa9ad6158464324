/*
 * Builds the vertex and index lists that are drawn with SDL_RenderGeometry. Shapes are worked out
 * with y up, and Vertex alone turns y over as a point enters the mesh, so the angles and normals
 * here can be read without thinking of the flip. A radial fill with no share or no area, and a
 * polyline without two distinct neighbouring points, give an empty mesh.
 */
#include "platform/sdl/sdl_geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using engine::Vec2;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255.0f)); }

SDL_Vertex Vertex(Vec2 p, SDL_Color color, int height, Vec2 uv = {}) {
  return SDL_Vertex{{p.x, static_cast<float>(height) - p.y}, color, {uv.x, uv.y}};
}

// The corners must follow each other round the quad, since the two triangles share the diagonal
// from a to c.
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
  bool mirrorU = quad.flipX != (quad.size.x < 0), mirrorV = quad.flipY != (quad.size.y < 0);

  // Angles clockwise from straight down; the fan needs a vertex at each corner it passes so
  // its outline stays on the quad's edges.
  float end = fill * 360.0f;
  // The angle from straight down to the nearest corner. A square gives 45, so the corners lie at
  // 45, 135, 225 and 315; a fill of 0.5 ends at 180 and uses 0, 45, 135 and 180.
  float corner = std::atan2(hx, hy) * engine::kRad2Deg;
  std::vector<float> angles{0};
  for (float a : {corner, 180 - corner, 180 + corner, 360 - corner})
    if (a > 0 && a < end) angles.push_back(a);
  angles.push_back(end);

  auto local = [&](float degrees) {
    float r = degrees * engine::kDeg2Rad;
    // With y up, 0 degrees points down and 90 points left, which is clockwise on screen. The ray
    // is then stretched to whichever edge it meets first; 1e30 stands for an edge it runs parallel
    // to and avoids a division by zero.
    Vec2 d{-std::sin(r), -std::cos(r)};
    float tx = std::abs(d.x) > 1e-6f ? hx / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? hy / std::abs(d.y) : 1e30f;
    return d * std::min(tx, ty);
  };
  auto vertex = [&](Vec2 p) {
    // Texture rows run downwards, so the top edge, p.y equal to hy, gets 0. The unrotated point is
    // used, so the picture turns with the quad.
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
  float half = std::max(width, 0.5f) / 2;
  Vec2 previousNormal;
  bool havePrevious = false;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1];
    Vec2 dir = (b - a).Normalized();
    if (dir.SqrLength() == 0) continue;  // a repeated point adds nothing
    // The direction turned a quarter counter-clockwise and scaled to half the width: a segment to
    // the right, 4 wide, gives (0, 2).
    Vec2 n{-dir.y * half, dir.x * half};
    int base = static_cast<int>(mesh.vertices.size());
    if (havePrevious) {
      // Bevel: fill the wedge between the two segments on both sides of the joint.
      mesh.vertices.push_back(Vertex(a, color, height));
      mesh.vertices.push_back(Vertex(a + previousNormal, color, height));
      mesh.vertices.push_back(Vertex(a + n, color, height));
      mesh.vertices.push_back(Vertex(a - previousNormal, color, height));
      mesh.vertices.push_back(Vertex(a - n, color, height));
      // One of the two triangles falls where the segments already overlap; making both saves
      // working out which way the line turns.
      mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 3, base + 4});
      base += 5;
    }
    mesh.vertices.push_back(Vertex(a + n, color, height));
    mesh.vertices.push_back(Vertex(b + n, color, height));
    mesh.vertices.push_back(Vertex(b - n, color, height));
    mesh.vertices.push_back(Vertex(a - n, color, height));
    AddQuad(mesh, base, base + 1, base + 2, base + 3);
    previousNormal = n;
    havePrevious = true;
  }
  return mesh;
}

Mesh RotatedRectMesh(Vec2 center, Vec2 size, float rotation, SDL_Color color, int height) {
  Mesh mesh;
  Vec2 h = size / 2;
  // Corners turn about the origin before the centre is added, so the rect spins about its own
  // middle.
  for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
    mesh.vertices.push_back(Vertex(center + engine::Rotate(corner, rotation), color, height));
  AddQuad(mesh, 0, 1, 2, 3);
  return mesh;
}

}  // namespace platform

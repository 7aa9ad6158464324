#pragma once
// Triangle meshes for what SDL's rect and texture copies cannot draw: radial fills, thick
// polylines and rotated rects. Input is in screen pixels with y up; the vertices come out in
// SDL's y-down pixels of a target `height` pixels tall.
#include <SDL.h>

#include <vector>

#include "engine/math.h"

namespace platform {

struct Mesh {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

struct SpriteQuad {
  engine::Vec2 center, size;  // size may be negative on either axis (mirrored)
  float rotation = 0;         // degrees, counter-clockwise
  bool flipX = false, flipY = false;
  SDL_Color color{255, 255, 255, 255};
};

// The share `fill` (0..1) of the quad swept clockwise from the bottom, as a textured fan.
Mesh RadialFillMesh(const SpriteQuad& quad, float fill, int height);
// A polyline `width` pixels thick with bevelled joints.
Mesh PolylineMesh(const std::vector<engine::Vec2>& points, float width, SDL_Color color, int height);
// A filled rect turned `rotation` degrees counter-clockwise about its centre.
Mesh RotatedRectMesh(engine::Vec2 center, engine::Vec2 size, float rotation, SDL_Color color, int height);

// The look of a rounded box: a fill blending from `top` to `bottom`, corners of `radius`
// pixels and an outline `outlineWidth` pixels wide inside the edge.
struct RoundedBoxStyle {
  float radius = 0;
  SDL_Color top{255, 255, 255, 255}, bottom{255, 255, 255, 255};
  SDL_Color outline{0, 0, 0, 0};
  float outlineWidth = 0;
};
// A rounded box, its edge softened over one pixel outwards so the corners do not step.
Mesh RoundedBoxMesh(engine::Vec2 center, engine::Vec2 size, const RoundedBoxStyle& style, int height);

SDL_Color ToSdlColor(const engine::Color& c);

}  // namespace platform

/*
 * Keeps a per-world list of existing renderers, joined in the constructor and left in the
 * destructor, hands out creation numbers, and tests whether a turned box meets the screen.
 */
#include "engine/world_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/portable_math.h"
#include "engine/world.h"

namespace engine {
namespace {
std::vector<WorldRenderer*>& Registry() {
  static PerWorld<std::vector<WorldRenderer*>> renderers;
  return renderers();
}
PerWorld<uint64_t> g_nextCreationIndex{0};
}  // namespace

Vec2 WorldView::ToScreen(Vec2 world) const {
  return camera->WorldToScreenPoint(world);
}

bool WorldView::Visible(Vec2 center, Vec2 size, float degrees) const {
  // The turned box's bounds: half extents projected on the screen axes.
  float r = degrees * kDeg2Rad, c = std::abs(Cos(r)), s = std::abs(Sin(r));
  // A 4 by 2 box turned 90 degrees has c near 0 and s = 1, so hw is about 1 and hh about 2.
  float hw = (std::abs(size.x) * c + std::abs(size.y) * s) / 2;
  float hh = (std::abs(size.x) * s + std::abs(size.y) * c) / 2;
  return center.x + hw >= screen.x && center.x - hw <= screen.x + screen.width &&
         center.y + hh >= screen.y && center.y - hh <= screen.y + screen.height;
}

uint64_t WorldRenderer::NextCreationIndex() { return g_nextCreationIndex()++; }

WorldRenderer::WorldRenderer() : creationIndex_(NextCreationIndex()), slot_(Registry().size()) {
  Registry().push_back(this);
}

WorldRenderer::~WorldRenderer() {
  auto& r = Registry();
  // The last entry fills the gap and learns its new slot, so removal needs no search; if this is
  // the last entry, both writes change nothing.
  r[slot_] = r.back();
  r[slot_]->slot_ = slot_;
  r.pop_back();
}

const std::vector<WorldRenderer*>& WorldRenderer::all() { return Registry(); }

}  // namespace engine

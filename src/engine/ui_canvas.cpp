/*
 * Keeps a list of canvases and works out the box and scale that each root hands to its layout. A
 * canvas enters the list when constructed and leaves it when destroyed, so the list's raw pointers
 * own nothing. Screen canvases scale by the screen size against the reference resolution, world
 * canvases by the main camera. DrawOrder and WorldCanvases filter the list afresh on each call, so
 * changes to enabled state or parents need no bookkeeping here.
 */
#include "engine/ui_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/ui_rect.h"
#include "engine/world.h"
#include "engine/world_renderer.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
  static PerWorld<std::vector<Canvas*>> canvases; // creation order
  return canvases();
}

Vec2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

Canvas::Canvas() : creationIndex_(WorldRenderer::NextCreationIndex()) { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

float Canvas::scaleFactor() const {
  if (worldSpace) {
    const Camera* camera = Camera::main();
    return camera ? camera->pixelsPerUnit() / Resources::kPixelsPerUnit : 0;
  }
  Vec2 screen = ScreenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending in log space keeps a 2x wider and 2x shorter screen at a scale of 1 for match 0.5.
  float byWidth = Log2(screen.x / referenceResolution.x), byHeight = Log2(screen.y / referenceResolution.y);
  // For a 720x1280 reference on a 1440x640 screen the logs are 1 and -1: match 0 gives 2, match 1
  // gives 0.5.
  return Exp2(Lerp(byWidth, byHeight, Clamp01(match)));
}

Vec2 Canvas::RootSize() const {
  if (worldSpace) {
    const RectTransform* rt = object().Get<RectTransform>();
    return rt ? Vec2{std::max(rt->sizeDelta.x, 0.0f), std::max(rt->sizeDelta.y, 0.0f)} : Vec2{};
  }
  return ScreenSize() / scaleFactor();
}

UILayout Canvas::RootLayout() const {
  float s = scaleFactor();
  if (!worldSpace) return {Rect{0, 0, ScreenSize().x, ScreenSize().y}, {s, s}, 0};
  const Camera* camera = Camera::main();
  if (!camera) return {};
  const RectTransform* rt = object().Get<RectTransform>();
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  Vec2 scale = transform().lossyScale() * s;
  // The box takes the size of the scale without its sign; the signed scale goes out in the layout,
  // where images read it as a flip.
  Vec2 size = Vec2::Scale(RootSize(), {std::abs(scale.x), std::abs(scale.y)});
  // The object's position marks the pivot, so a 200 pixel wide box with pivot 0.5 starts 100
  // pixels to its left.
  Vec2 corner = camera->WorldToScreenPoint(transform().position()) - Vec2::Scale(pivot, size);
  return {Rect{corner.x, corner.y, size.x, size.y}, scale, transform().rotation()};
}

bool Canvas::IsRoot() const {
  // Starts at the parent, so a canvas does not count itself.
  for (Object* o = transform().parent(); o; o = o->transform.parent())
    if (o->Get<Canvas>()) return false;
  return true;
}

std::vector<Canvas*> Canvas::DrawOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (!c->worldSpace && c->isActiveAndEnabled() && c->IsRoot()) out.push_back(c);
  // The sort must be stable: canvases with equal sortOrder keep the list's creation order.
  std::ranges::stable_sort(out, {}, &Canvas::sortOrder);
  return out;
}

std::vector<Canvas*> Canvas::WorldCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (c->worldSpace && c->isActiveAndEnabled() && c->IsRoot()) out.push_back(c);
  return out;
}

}  // namespace engine

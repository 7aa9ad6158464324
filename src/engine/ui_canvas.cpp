#include "engine/ui_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/screen.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;  // creation order
  return canvases;
}
}  // namespace

Canvas::Canvas() { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

float Canvas::scaleFactor() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending in log space keeps a 2x wider and 2x shorter screen at a scale of 1 for match 0.5.
  float byWidth = std::log2(w / referenceResolution.x), byHeight = std::log2(h / referenceResolution.y);
  return std::exp2(Lerp(byWidth, byHeight, Clamp01(match)));
}

UILayout Canvas::RootLayout() const {
  float s = scaleFactor();
  return {Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, {s, s}, 0};
}

bool Canvas::IsRoot() const {
  for (Object* o = transform().parent(); o; o = o->transform.parent())
    if (o->Get<Canvas>()) return false;
  return true;
}

std::vector<Canvas*> Canvas::DrawOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (c->isActiveAndEnabled() && c->IsRoot()) out.push_back(c);
  std::ranges::stable_sort(out, {}, &Canvas::sortOrder);
  return out;
}

}  // namespace engine

/*
 * Keeps a list of the world's cameras and converts between screen pixels and world units around a
 * camera's position. Construction and destruction maintain the list, and main and allCameras
 * filter it by enabled state on each call. The point conversions are each other's inverse and
 * share pixelsPerUnit.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
  static PerWorld<std::vector<Camera*>> cameras; // creation order
  return cameras();
}
}  // namespace

Camera::Camera() { Cameras().push_back(this); }

// The list holds bare pointers, so a camera has to leave it before its memory goes.
Camera::~Camera() { std::erase(Cameras(), this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->object().CompareTag("MainCamera")) return c;
    // Remembered as the fallback; the search goes on because a tagged camera may come later.
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Cameras())
    if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::pixelsPerUnit() const {
  // A size of zero or less would fold the view; treat it as a tiny view instead.
  return static_cast<float>(Screen::height()) / (2 * std::max(orthographicSize, 1e-6f));
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec2 half{Screen::width() / 2.0f, Screen::height() / 2.0f};
  // On an 800 by 600 screen with orthographicSize 5, a unit is 600 / 10 = 60 pixels, so pixel
  // (400, 360) lies one unit above the camera's position.
  return transform().position() + (screen - half) / pixelsPerUnit();
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  Vec2 half{Screen::width() / 2.0f, Screen::height() / 2.0f};
  return half + (world - transform().position()) * pixelsPerUnit();
}

Rect Camera::WorldRect() const {
  float h = 2 * orthographicSize, w = h * aspect();
  Vec2 c = transform().position();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace engine

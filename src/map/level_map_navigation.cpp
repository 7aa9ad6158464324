// The map's pointer handling: mouse or touch drags that scroll it, and the quick tap that
// sends "OnClick" to the level button under it.
#include <algorithm>

#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui_events.h"
#include "map/level_map.h"

using engine::Input;
using engine::Vec2;

namespace {

constexpr double kTapSeconds = 0.3;
constexpr float kTapReach = 0.05f;  // share of the smaller screen side

}  // namespace

void LevelMap::Navigate() {
  if (Input::touchSupported())
    MobileNavigation();
  else
    DesktopNavigate();
}

void LevelMap::DesktopNavigate() {
  const Vec2 mouse = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    lastPosition[0] = mouse;
    OnBeginDrag();
  }
  if (drag && Input::GetMouseButton(0)) {
    inertia = mouse - lastPosition[0];
    Move(inertia);
    lastPosition[0] = mouse;
  }
  if (Input::GetMouseButtonUp(0)) OnEndDrag();
}

void LevelMap::MobileNavigation() {
  const int count = Input::touchCount();
  if (count == 0) {
    if (drag) OnEndDrag();
    return;
  }
  const engine::Touch first = Input::GetTouch(0);
  lastPosition[1] = first.position;
  if (!drag) {
    // Only a finger that comes down on the map starts a drag, never one that slides off a button.
    if (first.phase == engine::TouchPhase::Began) OnBeginDrag();
    if (!drag) return;
  }
  Vec2 sum;
  for (int i = 0; i < count; ++i) {
    const engine::Touch t = Input::GetTouch(i);
    if (auto known = touches.find(t.fingerId); known != touches.end()) sum += t.position - known->second;
  }
  const Vec2 delta = sum / static_cast<float>(count);
  touches.clear();
  for (int i = 0; i < count; ++i) touches[Input::GetTouch(i).fingerId] = Input::GetTouch(i).position;
  if (first.phase == engine::TouchPhase::Ended || first.phase == engine::TouchPhase::Canceled) return;
  inertia = delta;
  lastPosition[0] = first.position;
  Move(inertia);
}

Vec2 LevelMap::PointerPosition() const {
  if (!Input::touchSupported()) return Input::mousePosition();
  return Input::touchCount() > 0 ? Input::GetTouch(0).position : lastPosition[1];
}

void LevelMap::OnBeginDrag() {
  const Vec2 press = PointerPosition();
  if (engine::EventSystem::Raycast(press)) return;
  drag = true;
  inertia = {};
  clickInfo = {press.x, press.y, static_cast<float>(engine::Time::unscaledTime())};
  touches.clear();
  for (int i = 0; i < Input::touchCount(); ++i) touches[Input::GetTouch(i).fingerId] = Input::GetTouch(i).position;
}

void LevelMap::OnEndDrag() {
  const bool wasDragging = drag;
  drag = false;
  // A press that began on the interface neither scrolled the map nor may tap a button.
  if (!wasDragging) return;
  const Vec2 release = Input::touchSupported() ? lastPosition[1] : Input::mousePosition();
  if (engine::EventSystem::Raycast(release)) return;
  if (engine::Time::unscaledTime() - static_cast<double>(clickInfo.z) > kTapSeconds) return;
  if (Vec2::Distance(release, {clickInfo.x, clickInfo.y}) >
      kTapReach * static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height())))
    return;
  engine::Camera* cam = mapCamera.get();
  if (!cam) return;
  engine::RaycastHit2D hit = engine::Physics2D::OverlapPoint(cam->ScreenToWorldPoint(release));
  if (hit && hit.object->CompareTag("LevelButton")) hit.object->Send("OnClick");
}

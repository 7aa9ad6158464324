/*
 * Follows one pointer, finger or mouse, from press to drag and calls the current swap handler with
 * the pressed chip and a side. Update reduces both kinds of input to the same four values for
 * Step, which keeps pressedCell and pressPoint between frames. Cast writes what lies under the
 * pointer into hit, and HitCell reads the cell from there, so a cast has to come first.
 */
#include "board/control_assistant.h"

#include <numbers>

#include "board/chip.h"
#include "board/game_utils.h"
#include "board/cell.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/portable_math.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui_events.h"

using engine::EventSystem;
using engine::Input;
using engine::Vec2;

namespace {

// Within 45 degrees of the side's direction; a drag exactly between two sides counts for both.
bool Towards(Vec2 d, Side side) {
  const double length = engine::Hypot(static_cast<double>(d.x), static_cast<double>(d.y));
  // The projection on the side must reach about 0.707 of the length. A drag of (30, 40) has length
  // 50 and needs 35.4, so the horizontal 30 fails and the vertical 40 passes. The tiny tolerance
  // keeps rounding from refusing an exact diagonal.
  const double along = d.x * GameUtils::SideOffsetX(side) + d.y * GameUtils::SideOffsetY(side);
  return along >= length * (std::numbers::sqrt2 / 2) - 1e-9 * length;
}

}  // namespace

void ControlAssistant::Awake() {
  main() = this;
  isMobilePlatform = Input::touchSupported();
  engine::Screen::SetNeverSleep(true);
  // Set, not added to, so a gesture never swaps twice: whatever was there before (nothing,
  // an earlier game scene's handler, a booster's) is replaced.
  RestorePlayerSwap();
}

void ControlAssistant::OnDestroy() {
  // A newer instance may have taken main already; its handler must then stay in place.
  if (main() != this) return;
  main() = nullptr;
  swap() = [](Chip*, Side) {};
}

void ControlAssistant::Update() {
  if (engine::Time::timeScale() == 0) return;
  if (isMobilePlatform) {
    if (Input::touchCount() == 0) return;
    const engine::Touch touch = Input::GetTouch(0);
    const bool began = touch.phase == engine::TouchPhase::Began;
    // The UI is asked only on the frame of the press, so a drag that began on the board may pass
    // over UI.
    const bool overUI = began && (EventSystem::IsPointerOverUI(touch.fingerId) ||
                                  EventSystem::IsPointerOverUI(EventSystem::kMousePointer));
    Step(began, true, touch.position, overUI);
  } else {
    const bool began = Input::GetMouseButtonDown(0);
    const bool overUI = began && EventSystem::IsPointerOverUI(EventSystem::kMousePointer);
    Step(began, Input::GetMouseButton(0), Input::mousePosition(), overUI);
  }
}

void ControlAssistant::Step(bool began, bool held, Vec2 point, bool overUI) {
  if (began) {
    if (overUI || !Cast(point)) return;
    pressedCell = HitCell();
    pressPoint = point;
  }
  if (!held || !pressedCell) return;
  const Vec2 d = point - pressPoint;
  // On a screen 800 pixels high the drag must be longer than 40 pixels; exactly 40 is not enough.
  if (d.Length() <= dragThreshold * static_cast<float>(engine::Screen::height())) return;
  for (Side side : GameUtils::straightSides) {
    // Cell and chip are looked up again for each side, because the handler called for one side of
    // a diagonal drag may have changed the board.
    Cell* pressed = pressedCell.get();
    Chip* chip = pressed ? pressed->GetChip() : nullptr;
    if (chip && Towards(d, side)) swap()(chip, side);
  }
  // Ends the gesture, so further dragging does nothing until a new press finds a cell.
  pressedCell = nullptr;
}

bool ControlAssistant::Cast(Vec2 screen) {
  const engine::Camera* cam = controlCamera ? controlCamera.get() : engine::Camera::main();
  // Cleared before anything can fail, so a missed cast does not leave the previous result behind.
  hit = {};
  if (!cam) return false;
  const engine::RaycastHit2D found = engine::Physics2D::Raycast(cam->ScreenToWorldPoint(screen), Vec2{});
  if (!found) return false;
  hit = {found.object, found.tag, found.point};
  return true;
}

Cell* ControlAssistant::HitCell() const {
  engine::Object* o = hit.object.get();
  return o ? o->Get<Cell>() : nullptr;
}

Cell* ControlAssistant::GetCellFromTouch() {
  Vec2 point = Input::mousePosition();
  if (isMobilePlatform) {
    if (Input::touchCount() == 0) return nullptr;
    point = Input::GetTouch(0).position;
  }
  return Cast(point) ? HitCell() : nullptr;
}

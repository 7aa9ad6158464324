/*
 * Matches each pointer's press with its release and clicks a control only when both land on it.
 * Process reads the input, Press stores the control under the pointer's id, and Release takes it
 * out again and compares it with the control now under the pointer. Raycast serves both this and
 * the checks for a pointer over the interface.
 */
#include "engine/ui_events.h"

#include <map>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui_graphic.h"
#include "engine/ui_selectable.h"
#include "engine/ui_walk.h"
#include "engine/world.h"

namespace engine {
namespace {
std::map<int, Ref<Selectable>>& Pressed() {
  static PerWorld<std::map<int, Ref<Selectable>>> pressed; // pointer id -> control pressed
  return pressed();
}

// The nearest enabled control at or above the graphic: a label on a button presses it.
Selectable* ControlOf(const Graphic* hit) {
  if (!hit) return nullptr;
  for (const Object* o = &hit->object(); o; o = o->transform.parent())
    for (Selectable* s : o->GetAll<Selectable>())
      if (s->enabled()) return s;
  return nullptr;
}

// A press on empty space is stored as null too, replacing an older entry for that pointer, so its
// release clicks nothing.
void Press(int pointer, Vec2 at) { Pressed()[pointer] = ControlOf(EventSystem::Raycast(at)); }

void Release(int pointer, Vec2 at) {
  auto it = Pressed().find(pointer);
  if (it == Pressed().end()) return;
  Selectable* pressed = it->second.get();
  // The entry goes before the checks and the click, so the press is over whichever way this
  // returns.
  Pressed().erase(it);
  if (!pressed || ControlOf(EventSystem::Raycast(at)) != pressed) return;
  // Asked again at release, since the control may have been disabled or locked while it was held.
  if (pressed->isActiveAndEnabled() && pressed->IsInteractable()) pressed->OnPointerClick();
}
}  // namespace

Graphic* EventSystem::Raycast(Vec2 screen) {
  Graphic* top = nullptr;
  WalkInterface([&](Graphic& g, const UIVisit& v) {
    // Each later hit replaces the earlier one, so the topmost wins because the walk goes from back
    // to front.
    if (g.raycastTarget && v.blocksRaycasts && v.layout.rect.Contains(screen)) top = &g;
  });
  return top;
}

bool EventSystem::IsPointerOverUI() {
  if (!Input::touchSupported()) return Raycast(Input::mousePosition()) != nullptr;
  for (int i = 0; i < Input::touchCount(); ++i)
    if (Raycast(Input::GetTouch(i).position)) return true;
  return false;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
  if (pointerId == kMousePointer) return Raycast(Input::mousePosition()) != nullptr;
  for (int i = 0; i < Input::touchCount(); ++i)
    if (Touch t = Input::GetTouch(i); t.fingerId == pointerId) return Raycast(t.position) != nullptr;
  // A finger that is not among the current touches counts as not over the interface.
  return false;
}

void EventSystem::Process() {
  if (!Input::touchSupported()) {
    if (Input::GetMouseButtonDown(0)) Press(kMousePointer, Input::mousePosition());
    if (Input::GetMouseButtonUp(0)) Release(kMousePointer, Input::mousePosition());
    return;
  }
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    if (t.phase == TouchPhase::Began) Press(t.fingerId, t.position);
    if (t.phase == TouchPhase::Ended) Release(t.fingerId, t.position);
    // A cancelled touch drops its press without a click.
    if (t.phase == TouchPhase::Canceled) Pressed().erase(t.fingerId);
  }
}

void EventSystem::Reset() { Pressed().clear(); }

}  // namespace engine

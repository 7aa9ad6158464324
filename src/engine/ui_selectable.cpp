/*
 * Decides whether a control may take a click, then carries it out: a button raises its
 * notifications, a toggle flips and turns off the others in its group.
 */
#include "engine/ui_selectable.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Object* o = &object(); o; o = o->transform.parent())
    for (const CanvasGroup* g : o->GetAll<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return object().Get<Graphic>();
}

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick() {
  if (isActiveAndEnabled() && IsInteractable()) onAnyPress().Invoke();
  Press();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the loop and the notification, so listeners of either toggle read the new value;
  // when turning on, the others raise their false before this one raises its true.
  isOn_ = on;
  if (on && group) {
    for (Toggle* other : Scene::FindAll<Toggle>(true))
      if (other != this && other->group == group) other->SetIsOn(false);
  }
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick() {
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

}  // namespace engine

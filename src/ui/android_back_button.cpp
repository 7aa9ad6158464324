#include "ui/android_back_button.h"

#include "engine/input.h"
#include "engine/object.h"

void AndroidBackButton::Awake() { button = Get<engine::Button>(); }

// A press, not a bare call of the listeners: a button that is not interactable ignores it.
void AndroidBackButton::Update() {
  if (engine::Input::GetBackKeyDown() && button) button->Press();
}

#pragma once
// Interface controls the pointer can click: buttons and toggles. The event system finds the
// nearest control above the graphic that was pressed and clicks it when the pointer is
// released over the same control while it is interactable.
#include "engine/component.h"
#include "engine/messages.h"
#include "engine/ref.h"
#include "engine/ui_graphic.h"
#include "engine/world.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted while not interactable; null: the graphic on this object
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

  // Its own flag and that of every enabled canvas group above it.
  bool IsInteractable() const;
  Graphic* target() const;

  // A completed click; the event system has checked that it is interactable.
  virtual void OnPointerClick() = 0;
};

class Button : public Selectable {
 public:
  Notification<> onClick;
  // Raised when a pointer clicks any button that takes the click, before its listeners (the
  // interface's click sound); a press from code (a script, a tool) raises it not.
  static inline PerWorld<Notification<>> onAnyPress;

  // Runs the click listeners as a click would: only when active and interactable.
  void Press();
  void OnPointerClick() override;
};

// Toggles sharing a group keep at most one of them on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;  // whether clicking the one that is on turns it off
};

class Toggle : public Selectable {
 public:
  Notification<bool> onValueChanged;
  Ref<Graphic> graphic;  // drawn only while on
  Ref<ToggleGroup> group;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes; turning on turns the rest of the group off.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  void OnPointerClick() override;

 private:
  bool isOn_ = false;
};

}  // namespace engine

#pragma once
// A toggle that swaps two objects: menu is up while the toggle is on, panel while it is off.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

class SwitchPanels : public engine::Component {
 public:
  engine::Ref<engine::Object> menu;
  engine::Ref<engine::Object> panel;

  void Awake() override;
  void Switch(bool isActive);
};

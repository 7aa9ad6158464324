#pragma once
// A toggle that swaps two objects: Menu is up while the toggle is on, Panel while it is off.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

class SwitchPanels : public engine::Component {
 public:
  engine::Ref<engine::Object> Menu;
  engine::Ref<engine::Object> Panel;

  void Awake() override;
  void Switch(bool isActive);
};

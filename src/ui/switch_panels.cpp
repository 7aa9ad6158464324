/*
 * Follows the object's toggle and switches menu and panel opposite ways; either may be unset.
 */
#include "ui/switch_panels.h"

#include "engine/ui.h"

void SwitchPanels::Awake() {
  if (auto* toggle = Get<engine::Toggle>()) toggle->onValueChanged.Add(*this, [this](bool isActive) { Switch(isActive); });
}

void SwitchPanels::Switch(bool isActive) {
  if (menu) menu->SetActive(isActive);
  if (panel) panel->SetActive(!isActive);
}

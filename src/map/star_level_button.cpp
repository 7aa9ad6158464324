/*
 * Connects the button's click to starting the selected level; the click is ignored while a panel
 * animates or when the builder or level profile is absent.
 */
#include "map/star_level_button.h"

#include "board/field_assistant.h"
#include "board/level_profile.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "services/panel.h"

void StarLevelButton::Awake() {
  if (auto* button = Get<engine::Button>()) button->onClick.Add(*this, [this] { OnClick(); });
}

void StarLevelButton::OnClick() {
  if (Panel::uiAnimation() > 0) return;
  if (FieldAssistant* builder = FieldAssistant::main(); builder && LevelProfile::main()) builder->StartLevel();
}

/*
 * Ties the names used in authored data to the interface's C++ types and fields. One guarded pass
 * registers the engine's runtime first, then an enum, records and components. The quoted strings
 * are the authored names, so a C++ member can be renamed freely, while a changed string needs a
 * former name beside it for data that still uses the old one.
 */
#include "ui/pages_register.h"

#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "services/game_pause_object.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "ui/android_back_button.h"
#include "ui/orientation_layout.h"
#include "ui/page_button.h"
#include "ui/screen_orientation_mask.h"
#include "ui/switch_panels.h"

using engine::ComponentType;

void RegisterPages() {
  static bool done = false;
  if (done) return;
  // Set before any registering, so a repeated call cannot register a type twice.
  done = true;
  engine::RegisterRuntime();

  engine::RegisterEnum<engine::ScreenOrientation>(
      {{"Portrait", engine::ScreenOrientation::Portrait}, {"Landscape", engine::ScreenOrientation::Landscape}});

  ComponentType::Register<Panel>("Panel").Field("show", &Panel::show).Field("hide", &Panel::hide);

  ComponentType::AddFormerName<Panel>("CPanel");
  // Each FormerName belongs to the Field just before it, so the two must move together:
  // "ignoring_panels" stands for ignoringPanels.
  engine::RegisterRecord<UIAssistant::Page>()
      .Field("name", &UIAssistant::Page::name)
      .Field("panels", &UIAssistant::Page::panels)
      .Field("ignoringPanels", &UIAssistant::Page::ignoringPanels).FormerName("ignoring_panels")
      .Field("soundtrack", &UIAssistant::Page::soundtrack)
      .Field("defaultPage", &UIAssistant::Page::defaultPage).FormerName("default_page")
      .Field("prompt", &UIAssistant::Page::prompt);
  ComponentType::Register<UIAssistant>("UIAssistant")
      .Field("UImodules", &UIAssistant::UImodules)
      .Field("pages", &UIAssistant::pages);
  ComponentType::Register<GamePauseObject>("GamePauseObject").Field("freezesPlay", &GamePauseObject::freezesPlay);
  ComponentType::Register<AndroidBackButton>("AndroidBackButton").Field("modal", &AndroidBackButton::modal);
  // The type of the landscape field registered below. The upright placement is not registered, as
  // it is read from the box itself at run time.
  engine::RegisterRecord<OrientationLayout::Placement>()
      .Field("anchorMin", &OrientationLayout::Placement::anchorMin)
      .Field("anchorMax", &OrientationLayout::Placement::anchorMax)
      .Field("pivot", &OrientationLayout::Placement::pivot)
      .Field("anchoredPosition", &OrientationLayout::Placement::anchoredPosition)
      .Field("sizeDelta", &OrientationLayout::Placement::sizeDelta)
      .Field("scale", &OrientationLayout::Placement::scale);
  ComponentType::Register<OrientationLayout>("OrientationLayout").Field("landscape", &OrientationLayout::landscape);
  ComponentType::Register<ScreenOrientationMask>("ScreenOrientationMask")
      .Field("screenOrientation", &ScreenOrientationMask::screenOrientation);
  // The authored names here are capitalised, unlike the members they fill.
  ComponentType::Register<SwitchPanels>("SwitchPanels").Field("Menu", &SwitchPanels::menu).Field("Panel", &SwitchPanels::panel);
  ComponentType::Register<PageButton>("PageButton").Field("page", &PageButton::page).Field("immediate", &PageButton::immediate);
}

/*
 * Describes the page system to the engine's registry so that authored data can create its
 * components and fill their fields. The runtime's types go first, then the orientation names, then
 * the interface's own types. A static flag makes later calls return at once.
 */
#include "ui/pages_register.h"

#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "ui/android_back_button.h"
#include "ui/cpanel.h"
#include "ui/game_pause_object.h"
#include "ui/page_button.h"
#include "ui/screen_orientation_mask.h"
#include "ui/switch_panels.h"
#include "ui/ui_assistant.h"

using engine::ComponentType;

void RegisterPages() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterRuntime();

  // Gives the orientation values their authored names, for the screenOrientation field registered
  // further down.
  engine::RegisterEnum<engine::ScreenOrientation>(
      {{"Portrait", engine::ScreenOrientation::Portrait}, {"Landscape", engine::ScreenOrientation::Landscape}});

  // The clips are authored; the panel's other members are worked out while it runs, so they are
  // not listed.
  ComponentType::Register<CPanel>("CPanel").Field("show", &CPanel::show).Field("hide", &CPanel::hide);
  // A page is a plain record and not a component, so it is described by its fields alone, without
  // a type name.
  engine::RegisterRecord<UIAssistant::Page>()
      .Field("name", &UIAssistant::Page::name)
      .Field("panels", &UIAssistant::Page::panels)
      .Field("ignoring_panels", &UIAssistant::Page::ignoring_panels)
      .Field("soundtrack", &UIAssistant::Page::soundtrack)
      .Field("default_page", &UIAssistant::Page::default_page);
  ComponentType::Register<UIAssistant>("UIAssistant")
      .Field("UImodules", &UIAssistant::UImodules)
      .Field("pages", &UIAssistant::pages);
  // This type and the next have no authored fields, but they still need a name to be placed on an
  // object.
  ComponentType::Register<GamePauseObject>("GamePauseObject");
  ComponentType::Register<AndroidBackButton>("AndroidBackButton");
  ComponentType::Register<ScreenOrientationMask>("ScreenOrientationMask")
      .Field("screenOrientation", &ScreenOrientationMask::screenOrientation);
  ComponentType::Register<SwitchPanels>("SwitchPanels").Field("Menu", &SwitchPanels::Menu).Field("Panel", &SwitchPanels::Panel);
  ComponentType::Register<PageButton>("PageButton").Field("page", &PageButton::page).Field("immediate", &PageButton::immediate);
}

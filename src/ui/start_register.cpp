/*
 * Gives the start screen's components and the prompt's button actions names in the engine's
 * registry. RegisterStartScreen sets up the engine runtime before it registers anything, and a
 * static flag makes later calls return at once.
 */
#include "ui/start_register.h"

#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "ui/cover_image.h"
#include "ui/field_background.h"
#include "ui/house_banner_text.h"
#include "ui/init_controller.h"
#include "ui/rate_prompt_button.h"
#include "ui/service_assistant.h"

using engine::ComponentType;

void RegisterStartScreen() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterRuntime();

  ComponentType::Register<InitController>("InitController")
      .Field("darkPanelGroup", &InitController::darkPanelGroup)
      .Field("audio", &InitController::audio)
      .Field("startBtn", &InitController::startBtn);
  // The addresses and ids are plain settings; a link with either part left empty is not opened.
  // The flag rateItShown is no field, since Start reads it from the store.
  ComponentType::Register<ServiceAssistant>("ServiceAssistant")
      .Field("applicationId", &ServiceAssistant::applicationId)
      .Field("appStoreId", &ServiceAssistant::appStoreId)
      .Field("androidStoreUri", &ServiceAssistant::androidStoreUri)
      .Field("iphoneStoreUri", &ServiceAssistant::iphoneStoreUri)
      .Field("webStoreUri", &ServiceAssistant::webStoreUri);
  // The action names match the three ServiceAssistant methods that answer the prompt.
  engine::RegisterEnum<RatePromptButton::Action>({{"RateIt", RatePromptButton::Action::RateIt},
                                                  {"Later", RatePromptButton::Action::Later},
                                                  {"NoThanks", RatePromptButton::Action::NoThanks}});
  ComponentType::Register<RatePromptButton>("RatePromptButton").Field("action", &RatePromptButton::action);
  ComponentType::Register<FieldBackground>("FieldBackground");
  ComponentType::Register<CoverImage>("CoverImage");
  ComponentType::Register<HouseBannerText>("HouseBannerText")
      .Field("updateDelay", &HouseBannerText::updateDelay)
      .Field("stripHeight", &HouseBannerText::stripHeight);
}

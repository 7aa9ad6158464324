/*
 * Passes a click on to the matching method of the scene's ServiceAssistant. The service is looked
 * up at each click, so it need not exist when the button wakes.
 */
#include "ui/rate_prompt_button.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "ui/service_assistant.h"

void RatePromptButton::Awake() {
  if (auto* button = Get<engine::Button>()) button->onClick.Add(*this, [this] { OnClick(); });
}

void RatePromptButton::OnClick() {
  auto* service = engine::Scene::FindFirst<ServiceAssistant>();
  if (!service) return;
  switch (action) {
    case Action::RateIt: service->RateIt(); break;
    case Action::Later: service->Later(); break;
    case Action::NoThanks: service->NoThanks(); break;
  }
}

/*
 * Connects a click on the object's button to its sound and to the bounce animation, skipping
 * whichever of them is absent, and registers the component type once however often RegisterDemo is
 * called.
 */
#include "platform/sdl/demo_button.h"

#include "engine/audio.h"
#include "engine/component_registry.h"
#include "engine/ui.h"

namespace platform {

void DemoButton::Start() {
  if (auto* button = object().Get<engine::Button>()) button->onClick.Add(*this, [this] { OnClick(); });
}

void DemoButton::OnClick() {
  if (auto* sound = object().Get<engine::AudioSource>()) sound->Play();
  if (bounce) bounce->Play();
}

void RegisterDemo() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ComponentType::Register<DemoButton>("DemoButton").Field("bounce", &DemoButton::bounce);
}

}  // namespace platform

/*
 * Registers the runtime's types and then the profile service under its name, once per process
 * however often it is called.
 */
#include "profile/profile_register.h"

#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "profile/profile_assistant.h"

void RegisterProfile() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterRuntime();
  engine::ComponentType::Register<ProfileAssistant>("ProfileAssistant");
}

/*
 * Registers the chip generator after the board core, under its current and a former name, and
 * hooks a reset of the gravity steps to scene unload, all on the first call only.
 */
#include "board/gravity_register.h"

#include "board/board_register.h"
#include "board/gravity_steps.h"
#include "board/chip_generator.h"
#include "engine/component_registry.h"
#include "engine/scene.h"

void RegisterGravity() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBoardCore();
  engine::ComponentType::Register<ChipGenerator>("ChipGenerator").Field("delay", &ChipGenerator::delay);
  engine::ComponentType::AddFormerName<ChipGenerator>("SlotGenerator");
  engine::Scene::OnUnload([] { GravitySteps::Reset(); });
}

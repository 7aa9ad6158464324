/*
 * Registers two component types, each with one authored field, after the board core; a static flag
 * makes every later call return at once.
 */
#include "board/swap_register.h"

#include "board/board_register.h"
#include "board/control_assistant.h"
#include "board/game_camera.h"
#include "engine/component_registry.h"

void RegisterSwapInput() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBoardCore();
  engine::ComponentType::Register<ControlAssistant>("ControlAssistant")
      .Field("controlCamera", &ControlAssistant::controlCamera);
  engine::ComponentType::Register<GameCamera>("GameCamera").Field("landscapeSize", &GameCamera::landscapeSize);
}

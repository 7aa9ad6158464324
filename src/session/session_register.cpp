/*
 * Registers the board core, then SessionButton with its command field; a static flag turns later
 * calls away.
 */
#include "session/session_register.h"

#include "board/board_register.h"
#include "engine/component_registry.h"
#include "session/session_button.h"

void RegisterSession() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBoardCore();
  engine::ComponentType::Register<SessionButton>("SessionButton").Field("command", &SessionButton::command);
}

/*
 * Makes the session's component types and records known to the engine by name, and ties the board
 * code to the session through a stored function address. A static flag lets the first call do all
 * the work and turns later calls into no-ops. The board core is registered before anything of the
 * session.
 */
#include "session/session_register.h"

#include "board/board_register.h"
#include "board/control_assistant.h"
#include "engine/component_registry.h"
#include "session/animation_assistant.h"
#include "session/extra_limit_offer.h"
#include "session/goal_valuation_setup.h"
#include "session/session_assistant.h"
#include "session/session_button.h"

void RegisterSession() {
  static bool done = false;
  if (done) return;
  // Set before the work rather than after it, so a nested call made during the registrations would
  // return at once instead of registering twice.
  done = true;
  RegisterBoardCore();
  InstallLiveGoalValuation();
  ControlAssistant::playerSwap = &AnimationAssistant::PlayerSwap;
  engine::ComponentType::Register<AnimationAssistant>("AnimationAssistant").Field("swapDuration", &AnimationAssistant::swapDuration);

  // Each Field pairs a text name with a member pointer. The text does not follow the member:
  // renaming the member in C++ leaves the registered name as it was until the string is edited
  // too.
  engine::RegisterRecord<ShapeRule>()
      .Field("priority", &ShapeRule::priority)
      .Field("powerup", &ShapeRule::powerup)
      .Field("horizontal", &ShapeRule::horizontal)
      .Field("vertical", &ShapeRule::vertical)
      .Field("square", &ShapeRule::square)
      .Field("minCount", &ShapeRule::minCount)
      .Field("tag", &ShapeRule::tag);
  engine::RegisterRecord<PieceEntry>()
      .Field("name", &PieceEntry::name)
      .Field("contentName", &PieceEntry::contentName)
      .Field("color", &PieceEntry::color)
      .Field("levelEditorID", &PieceEntry::levelEditorID)
      .Field("levelEditorName", &PieceEntry::levelEditorName);
  engine::ComponentType::Register<SessionAssistant>("SessionAssistant")
      .Field("squareCombination", &SessionAssistant::squareCombination)
      .Field("combinations", &SessionAssistant::combinations)
      .Field("powerups", &SessionAssistant::powerups)
      .Field("extraMovesPrice", &SessionAssistant::extraMovesPrice)
      .Field("extraTimePrice", &SessionAssistant::extraTimePrice);

  engine::ComponentType::Register<SessionButton>("SessionButton").Field("command", &SessionButton::command);
  engine::ComponentType::Register<ExtraLimitOffer>("ExtraLimitOffer")
      .Field("movesButton", &ExtraLimitOffer::movesButton)
      .Field("timeButton", &ExtraLimitOffer::timeButton)
      .Field("videoButton", &ExtraLimitOffer::videoButton)
      .Field("movesLabel", &ExtraLimitOffer::movesLabel)
      .Field("timeLabel", &ExtraLimitOffer::timeLabel)
      .Field("movesText", &ExtraLimitOffer::movesText)
      .Field("timeText", &ExtraLimitOffer::timeText);
}

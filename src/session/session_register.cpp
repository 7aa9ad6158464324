#include "session/session_register.h"

#include "board/board_register.h"
#include "engine/component_registry.h"
#include "session/extra_limit_offer.h"
#include "session/session_button.h"

void RegisterSession() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBoardCore();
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

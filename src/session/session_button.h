#pragma once
// Binds the button on this object to one of the session's commands, so result pages, the
// offer page and the board's menu can offer them without code: `command` is
// "PlayNextLevel", "RestartLevel", "Quit", "AddExtraMoves", "AddExtraTime", "Continue" or
// "ShowYouWinPopup". The extra-moves and extra-time buttons can be pressed only in levels
// with that limit (the offer page holds both).
#include <string>

#include "engine/component.h"

class SessionButton : public engine::Component {
 public:
  std::string command;

  void Awake() override;
  void OnEnable() override;
  void OnClick();
};

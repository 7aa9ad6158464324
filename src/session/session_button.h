#pragma once
// Binds the button on this object to one of the session's navigation commands, so result
// pages and the board's menu can offer them without code: `command` is "PlayNextLevel",
// "RestartLevel" or "Quit".
#include <string>

#include "engine/component.h"

class SessionButton : public engine::Component {
 public:
  std::string command;

  void Awake() override;
  void OnClick();
};

#pragma once
// Binds a button of the rate prompt to one of the rate service's answers, so the authored
// prompt page needs no code of its own.
#include "engine/component.h"

class RatePromptButton : public engine::Component {
 public:
  enum class Action { RateIt, Later, NoThanks };
  Action action = Action::Later;

  void Awake() override;
  void OnClick();
};

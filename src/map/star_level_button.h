#pragma once
// An interface button that starts the level already selected (the play button of a
// level-start panel), once no panel is moving.
#include "engine/component.h"

class StarLevelButton : public engine::Component {
 public:
  void OnClick();
  void Awake() override;
};

#pragma once
// The sentence that tells the player the level's goal and its limit.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui_graphic.h"

class LevelProfile;

class TargetDescriptionDisplay : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

  // The goal sentence, " ", the limit sentence; empty without a level.
  static std::string Describe(const LevelProfile* level);

  void Awake() override;
  void OnEnable() override;
};

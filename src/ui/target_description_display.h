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

  // "Clear 24 jelly in 13 moves.", "Reach 3000 points in 1:00."; empty without a level.
  static std::string Describe(const LevelProfile* level);

  void Awake() override;
  void OnEnable() override;
};

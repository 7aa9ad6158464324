#pragma once
// One of the three stars over the score bar: shown filled for stars already earned, and
// played in with its clip the moment the bar earns it.
#include <string>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui_graphic.h"
#include "ui/star_type.h"

class ScoreBarStar : public engine::Component {
 public:
  bool filled = false;
  StarType starType = StarType::First;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::Image> image;
  std::string state;  // the player's default clip

  void Refresh();

  void Awake() override;
  void OnEnable() override;

 private:
  void OnStarGet(StarType star);
};

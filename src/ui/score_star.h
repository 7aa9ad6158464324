#pragma once
// A star on a result popup: empty until the level's score (this play's, or the best one the
// profile keeps) reaches its threshold, then full, with its player switched on.
#include "engine/animation.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/ui_graphic.h"
#include "ui/star_type.h"

class ScoreStar : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Animation> anim;
  float lastUpdate = 0;  // unscaled seconds of the last look at the score
  bool filled = false;
  engine::SpriteRef fullStar;
  engine::SpriteRef emptyStar;
  StarType starType = StarType::First;
  bool fromCurrentScore = true;  // otherwise the profile's best score of the level

  // Looks at the score at most this often.
  static constexpr float updateInterval = 0.5f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

#pragma once
// The bar that fills with the score of the level in play and awards the session's stars as
// the shown score passes each threshold, one star per frame at most per threshold.
#include <cstdint>

#include "engine/component.h"
#include "engine/messages.h"
#include "engine/ref.h"
#include "engine/ui_graphic.h"
#include "ui/star_type.h"
#include "engine/world.h"

class ScoreBar : public engine::Component {
 public:
  engine::Ref<engine::Image> img;  // its fill amount shows the progress
  float target = 0;   // the score read last
  float current = 0;  // the score shown
  int32_t max = 0;    // the third star's score

  // A star was reached by the bar; listeners only ever join.
  static inline engine::PerWorld<engine::Notification<StarType>> onStarGet;

  void OnEnable() override;
  void Update() override;
};

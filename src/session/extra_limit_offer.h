#pragma once
// The offer page's buttons of more moves and more time: only the one of the level's own
// limit shows, and its label carries the price in seeds the session charges for it. A
// player short of seeds is also shown the way to earn some (a video).
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_graphic.h"

class ExtraLimitOffer : public engine::Component {
 public:
  engine::Ref<engine::Object> movesButton;
  engine::Ref<engine::Object> timeButton;
  engine::Ref<engine::Object> videoButton;
  engine::Ref<engine::Text> movesLabel;
  engine::Ref<engine::Text> timeLabel;
  // "{0}" stands for the price.
  std::string movesText = "+5 moves for {0}";
  std::string timeText = "+15 seconds for {0}";

  void Refresh();

  void OnEnable() override { Refresh(); }
};

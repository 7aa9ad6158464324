#pragma once
// A mark on the score bar where a star's threshold lies, placed along the bar's width.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui_rect.h"
#include "ui/star_type.h"

class ScoreBarNotch : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rect;
  StarType star = StarType::First;

  void Awake() override;
  void OnEnable() override;
};

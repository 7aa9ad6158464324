#pragma once
// The rolling score label: each second it closes a fixed share of the gap to the session's
// score, in whole points, and lands on it exactly.
#include <cstdint>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui_graphic.h"

class ScoreCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  float updateSpeed = 1;  // share of the gap closed per second
  int32_t target = 0;
  int32_t current = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

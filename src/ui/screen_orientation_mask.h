#pragma once
// Shows its children only in one screen orientation (a square screen counts as portrait),
// for layouts that differ between a phone held upright and a wide window.
#include "engine/component.h"
#include "engine/screen.h"

class ScreenOrientationMask : public engine::Component {
 public:
  engine::ScreenOrientation screenOrientation = engine::ScreenOrientation::Portrait;

  void UpdateContent();

  void Awake() override;
  void OnEnable() override { UpdateContent(); }
};

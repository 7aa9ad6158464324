#pragma once
// Sizes the image's box to cover its parent at the picture's own aspect, centred, so a
// background keeps its shape in any window and only its edges fall outside.
#include "engine/component.h"
#include "engine/math.h"

class CoverImage : public engine::Component {
 public:
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void Fit();

 private:
  engine::Vec2 fitted_{-1, -1};  // the parent size last fitted to
};

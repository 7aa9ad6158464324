#pragma once
// Fades and locks a whole branch of the interface at once: alpha multiplies every graphic
// below, interactable=false makes the buttons below refuse clicks (and look disabled), and
// blocksRaycasts=false lets the pointer pass through the branch.
#include "engine/animation_targets.h"
#include "engine/component.h"

namespace engine {

class CanvasGroup : public Component, public Fadable {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

}  // namespace engine

#pragma once
// The countdown to the next daily gift ("5:7:9"), or "Claim!" when one is waiting.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class DailyTimeCounter : public engine::Component {
 public:
  static inline DailyTimeCounter* instance = nullptr;

  engine::Ref<engine::Text> timeTxt;

  void Awake() override { instance = this; }
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

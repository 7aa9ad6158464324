#pragma once
// The countdown to the next daily gift ("5:07:09", after `waitingPrefix`), or `readyText`
// when one is waiting.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "engine/world.h"

class DailyTimeCounter : public engine::Component {
 public:
  static inline engine::PerWorld<DailyTimeCounter*> instance{nullptr};

  engine::Ref<engine::Text> timeTxt;
  std::string waitingPrefix;  // "Next gift in " where the countdown stands alone
  std::string readyText = "Claim!";

  void Awake() override { instance() = this; }
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override {
    if (instance() == this) instance() = nullptr;
  }
};

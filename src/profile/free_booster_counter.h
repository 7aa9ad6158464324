#pragma once
// The badge over the free-booster button: the minutes and seconds until the next one, or a
// pulse when it is ready.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class FreeBoosterCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> timeTxt;

  void FixedUpdate() override;
};

#pragma once
// The house banner's line and where it is up. It speaks only of what is true now (a gift to
// claim, a free booster ready, else the time to the next gift), it is up only over the map
// (never over a level, whose board it would cover), and the map keeps its lowest buttons and
// their stars above it.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"

class HouseBannerText : public engine::Component {
 public:
  engine::Ref<engine::Object> bar;   // the banner's strip
  engine::Ref<engine::Text> label;   // its line
  float updateDelay = 0.5f;          // seconds of real time between two looks

  static std::string Line();
  // The map is on screen and no level is.
  static bool MapShown();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Refresh();
  double lastTime_ = -1;
};

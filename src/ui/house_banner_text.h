#pragma once
// The house banner's line and where it is up. It speaks only of what is true now (a gift to
// claim, a free booster ready, else the time to the next gift), it is up only over the map
// (never over a level, whose board it would cover), and the map keeps its lowest buttons and
// their stars above it. It looks after the banner of the desktop's house ads, whose strip is
// the banner panel's child "Bar" with the line in "Bar/Label".
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "engine/world.h"

class HouseBannerText : public engine::Component {
 public:
  float updateDelay = 0.5f;  // seconds of real time between two looks
  float stripHeight = 72;    // the banner strip's height in canvas units of a 1280-unit-high screen

  // Screen pixels at the bottom the banner strip covers, which the level map keeps clear of
  // its lowest page; 0 without a banner.
  static inline engine::PerWorld<float> coveredBottom{0};

  static std::string Line();
  // The map is on screen and no level is.
  static bool MapShown();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void KeepMapClear() const;
  double lastTime_ = -1;
};

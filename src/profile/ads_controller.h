#pragma once
// Starts advertising once per run: the first controller is kept across scene loads, holds the
// service's ids (settings authored on its object) and on its first frame initialises the
// service and requests the rewarded, full-screen and banner advertisements. A later
// controller removes itself.
#include <string>

#include "engine/component.h"
#include "engine/world.h"

class AdsController : public engine::Component {
 public:
  static inline engine::PerWorld<AdsController*> main{nullptr};

  std::string appId;
  std::string bannerUnitId;
  std::string fullUnitId;
  std::string rewardUnitId;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// Drops the three advertisement objects and their listeners. The kept controller does it when
// it goes; call it yourself before the service goes if you requested ads without one.
void ReleaseAds();

#pragma once
// A button that pays seeds for watching an advertisement, a limited number of times per kind
// of advertisement: claims left are stored under "CountGet" + the kind's name, five each at
// the first check-in (whose moment is kept under "DayCheckIn"), and never given back. A claim
// pays, and is spent, only once the advertisement has been watched (a rewarded video to its
// end, a full-screen one until closed).
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/ui.h"

class GetCoinAds : public engine::Component {
 public:
  enum class AdsState { Full = 0, Reward = 1 };

  int32_t coin = 0;  // seeds paid per claim
  engine::Ref<engine::Text> rewardCount;
  std::string countText = "{0}";  // how rewardCount shows the claims left ("{0} left")
  AdsState state = AdsState::Full;
  engine::Ref<engine::Button> rewardBtn;  // the button on this object when none is set
  // The button's own picture, put back whenever the button is refreshed; none leaves it as is.
  engine::SpriteRef selectedSprite;

  static constexpr int kClaimsPerKind = 5;

  std::string CountKey() const;
  void UpdateShow();
  void ClaimReward();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowCount(int count);
  static void Pay(int coin, const std::string& countKey);
};

const char* AdsStateName(GetCoinAds::AdsState state);

#pragma once
// The banner at the bottom of the screen: shown as soon as it loads and kept there. After a
// failed load it loads again by itself, at most three times between two successful loads.
#include <cstdint>
#include <functional>
#include <string>

#include "profile/ad_object.h"
#include "engine/world.h"

class BannerAd {
 public:
  static inline engine::PerWorld<AdObject> bannerView;
  static inline engine::PerWorld<std::string> adUnitId;
  static inline engine::PerWorld<std::function<void()>> cb;  // kept, never run: a banner has no end
  static inline engine::PerWorld<int32_t> check{3};         // retries left

  // A new banner with the controller's unit id and its events, loaded.
  static void RequestAds();
  // Loads again, making a banner without events first if there is none.
  static void LoadAds();
  static void ShowAds(std::function<void()> action = nullptr);

  static void HandleAdLoaded();
  static void HandleFailedToReceiveAd(const std::string& message);
  static void HandleAdOpened();
  static void HandleAdClosed();
  static void HandleAdLeavingApplication();

  // Forgets the banner and its listeners, back to the state before the first request.
  static void Release();
};

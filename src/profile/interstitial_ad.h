#pragma once
// Full-screen advertisements between levels. A completion action given to ShowAds runs when
// the advertisement closes; with nothing loaded nothing is shown, the action is dropped and a
// load starts. Every close starts the next load.
#include <functional>
#include <string>

#include "profile/ad_object.h"
#include "engine/world.h"

class InterstitialAd {
 public:
  static inline engine::PerWorld<AdObject> interstitial;
  static inline engine::PerWorld<std::string> adUnitId;
  static inline engine::PerWorld<std::function<void()>> cb;
  static inline engine::PerWorld<bool> isLoading{false};

  // A new full-screen ad with the controller's unit id and its events, loaded.
  static void RequestAds();
  // Nothing while one is loaded or loading, or before the first request.
  static void LoadAds();
  // Whether one is loaded; starts a load when not.
  static bool IsLoad();
  static void ShowAds(std::function<void()> action = nullptr);

  static void HandleAdLoaded();
  static void HandleFailedToReceiveAd(const std::string& message);
  static void HandleAdOpened();
  static void HandleAdClosed();
  static void HandleAdLeavingApplication();

  // Forgets the ad and its listeners, back to the state before the first request.
  static void Release();
};

#pragma once
// Rewarded videos. A completion action given to ShowAds runs once, when the reward is earned
// (a video closed early pays nothing); with nothing loaded nothing is shown, the action is
// dropped and a load starts. Every close starts the next load.
#include <functional>
#include <string>

#include "profile/ad_object.h"
#include "engine/world.h"

class RewardedAd {
 public:
  static inline engine::PerWorld<AdObject> rewardedAd;
  static inline engine::PerWorld<std::string> adUnitId;
  static inline engine::PerWorld<std::function<void()>> cb;
  static inline engine::PerWorld<bool> isLoading{false};

  // The service's rewarded video with the controller's unit id and its events, loaded.
  static void RequestAds();
  // Nothing while one is loaded or loading, or before the first request.
  static void LoadAds();
  // Whether one is loaded; starts a load when not.
  static bool IsLoad();
  static void ShowAds(std::function<void()> action = nullptr);

  static void HandleRewardedAdLoaded();
  static void HandleRewardedAdFailedToLoad(const std::string& message);
  static void HandleRewardedAdOpening();
  static void HandleRewardedAdRewarded(const std::string& type, double amount);
  static void HandleRewardedAdClosed();

  // Forgets the video and its listeners, back to the state before the first request.
  static void Release();
};

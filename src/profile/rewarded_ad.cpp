/*
 * Keeps one rewarded video per world and pays for it through a stored action. RequestAds creates
 * the video, hooks up the handlers and begins the first load; ShowAds stores the action and shows
 * the video; the reward event runs the action, and the close event loads the next video.
 * RequestAds has to come first, since LoadAds does nothing until a video exists.
 */
#include "profile/rewarded_ad.h"

#include <sstream>

#include "engine/log.h"
#include "profile/ads_controller.h"

using engine::AdFormat;
using engine::Log;

void RewardedAd::RequestAds() {
  adUnitId() = AdsController::main() ? AdsController::main()->rewardUnitId : std::string();
  rewardedAd().Create(AdFormat::Rewarded);
  rewardedAd().OnLoaded(&HandleRewardedAdLoaded);
  rewardedAd().OnFailedToLoad(&HandleRewardedAdFailedToLoad);
  rewardedAd().OnOpening(&HandleRewardedAdOpening);
  rewardedAd().OnRewarded(&HandleRewardedAdRewarded);
  rewardedAd().OnClosed(&HandleRewardedAdClosed);
  rewardedAd().Load(adUnitId());
}

void RewardedAd::LoadAds() {
  if (!rewardedAd() || rewardedAd().IsLoaded() || isLoading()) return;
  Log::Debug("Load reward");
  isLoading() = true;
  rewardedAd().Load(adUnitId());
}

bool RewardedAd::IsLoad() {
  if (!rewardedAd().IsLoaded()) LoadAds();
  return rewardedAd().IsLoaded();
}

void RewardedAd::ShowAds(std::function<void()> action) {
  // Drops an action left by a video closed early, so that this one cannot pay it.
  cb() = nullptr;
  if (!IsLoad()) {
    LoadAds();
    return;
  }
  cb() = std::move(action);
  rewardedAd().Show();
}

void RewardedAd::HandleRewardedAdLoaded() {
  Log::Debug("HandleRewardedAdLoaded event received");
  isLoading() = false;
}

void RewardedAd::HandleRewardedAdFailedToLoad(const std::string& message) {
  Log::Debug("HandleRewardedAdFailedToLoad event received with message: " + message);
  // Cleared on failure too, or LoadAds would keep returning early; no retry starts here.
  isLoading() = false;
}

void RewardedAd::HandleRewardedAdOpening() { Log::Debug("HandleRewardedAdOpening event received"); }

void RewardedAd::HandleRewardedAdRewarded(const std::string& type, double amount) {
  std::ostringstream line;
  line << "HandleRewardedAdRewarded event received for " << amount << " " << type;
  Log::Debug(line.str());
  // Taken out first: the action runs once even if it shows another video.
  std::function<void()> action = std::move(cb());
  cb() = nullptr;
  if (action) action();
}

// cb is left alone, so a reward reported after the close still runs its action.
void RewardedAd::HandleRewardedAdClosed() {
  LoadAds();
  Log::Debug("HandleRewardedAdClosed event received");
}

void RewardedAd::Release() {
  rewardedAd().Release();
  adUnitId().clear();
  cb() = nullptr;
  isLoading() = false;
}

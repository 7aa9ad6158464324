/*
 * Keeps a rewarded video ready and runs the caller's action on the reward event. LoadAds sets
 * isLoading and either load result clears it, which holds back further requests from LoadAds in
 * between. ShowAds stores the action, the reward handler takes it out, and the close handler asks
 * for the next video.
 */
#include "profile/admob_reward.h"

#include <sstream>

#include "engine/log.h"
#include "profile/ads_controller.h"

using engine::AdFormat;
using engine::Log;

void AdmobReward::RequestAds() {
  adUnitId = AdsController::main ? AdsController::main->rewardUnitId : std::string();
  rewardedAd.Create(AdFormat::Rewarded);
  rewardedAd.OnLoaded(&HandleRewardedAdLoaded);
  rewardedAd.OnFailedToLoad(&HandleRewardedAdFailedToLoad);
  rewardedAd.OnOpening(&HandleRewardedAdOpening);
  rewardedAd.OnRewarded(&HandleRewardedAdRewarded);
  rewardedAd.OnClosed(&HandleRewardedAdClosed);
  rewardedAd.Load(adUnitId);
}

void AdmobReward::LoadAds() {
  if (!rewardedAd || rewardedAd.IsLoaded() || isLoading) return;
  Log::Line("Load reward");
  // Set before Load, so a result delivered inside that call can clear it and is not overwritten
  // afterwards.
  isLoading = true;
  rewardedAd.Load(adUnitId);
}

bool AdmobReward::IsLoad() {
  if (!rewardedAd.IsLoaded()) LoadAds();
  return rewardedAd.IsLoaded();
}

void AdmobReward::ShowAds(std::function<void()> action) {
  // An action left from a video closed without a reward must not be paid by a later one.
  cb = nullptr;
  if (!IsLoad()) {
    LoadAds();
    return;
  }
  // Stored before Show, in case the reward arrives during that call.
  cb = std::move(action);
  rewardedAd.Show();
}

void AdmobReward::HandleRewardedAdLoaded() {
  Log::Line("HandleRewardedAdLoaded event received");
  isLoading = false;
}

void AdmobReward::HandleRewardedAdFailedToLoad(const std::string& message) {
  Log::Line("HandleRewardedAdFailedToLoad event received with message: " + message);
  isLoading = false;
}

void AdmobReward::HandleRewardedAdOpening() { Log::Line("HandleRewardedAdOpening event received"); }

void AdmobReward::HandleRewardedAdRewarded(const std::string& type, double amount) {
  std::ostringstream line;
  line << "HandleRewardedAdRewarded event received for " << amount << " " << type;
  Log::Line(line.str());
  // Taken out first: the action runs once even if it shows another video.
  std::function<void()> action = std::move(cb);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  cb = nullptr;
  if (action) action();
}

void AdmobReward::HandleRewardedAdClosed() {
  LoadAds();
  Log::Line("HandleRewardedAdClosed event received");
}

void AdmobReward::Release() {
  rewardedAd.Release();
  adUnitId.clear();
  cb = nullptr;
  // With the listeners gone no result could clear this, and LoadAds would stay blocked.
  isLoading = false;
}

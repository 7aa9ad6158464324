#include "profile/interstitial_ad.h"

#include "engine/log.h"
#include "profile/ads_controller.h"

using engine::AdFormat;
using engine::Log;

void InterstitialAd::RequestAds() {
  adUnitId() = AdsController::main() ? AdsController::main()->fullUnitId : std::string();
  interstitial().Create(AdFormat::Interstitial);
  interstitial().OnLoaded(&HandleAdLoaded);
  interstitial().OnFailedToLoad(&HandleFailedToReceiveAd);
  interstitial().OnOpening(&HandleAdOpened);
  interstitial().OnClosed(&HandleAdClosed);
  interstitial().OnLeftApplication(&HandleAdLeavingApplication);
  interstitial().Load(adUnitId());
}

void InterstitialAd::LoadAds() {
  // Before the first request there is no ad to load, and a load nobody hears would leave
  // isLoading set for good.
  if (!interstitial() || interstitial().IsLoaded() || isLoading()) return;
  isLoading() = true;
  Log::Debug("Load Full");
  interstitial().Load(adUnitId());
}

bool InterstitialAd::IsLoad() {
  if (!interstitial().IsLoaded()) LoadAds();
  return interstitial().IsLoaded();
}

void InterstitialAd::ShowAds(std::function<void()> action) {
  cb() = nullptr;
  if (!IsLoad()) {
    LoadAds();
    return;
  }
  cb() = std::move(action);
  interstitial().Show();
}

void InterstitialAd::HandleAdLoaded() {
  Log::Debug("HandleAdLoaded event received");
  isLoading() = false;
}

void InterstitialAd::HandleFailedToReceiveAd(const std::string& message) {
  Log::Debug("HandleFailedToReceiveAd event received with message: " + message);
  isLoading() = false;
}

void InterstitialAd::HandleAdOpened() { Log::Debug("HandleAdOpened event received"); }

void InterstitialAd::HandleAdClosed() {
  Log::Debug("HandleAdClosed event received");
  // A copy, so an action that shows the next ad (and so replaces cb) runs to its end.
  if (std::function<void()> action = cb()) action();
  LoadAds();
}

void InterstitialAd::HandleAdLeavingApplication() { Log::Debug("HandleAdLeavingApplication event received"); }

void InterstitialAd::Release() {
  interstitial().Release();
  adUnitId().clear();
  cb() = nullptr;
  isLoading() = false;
}

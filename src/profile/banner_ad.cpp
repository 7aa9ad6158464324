/*
 * Runs the banner through its own events. RequestAds makes the object, adds the handlers and then
 * loads; a successful load shows the banner and refills the retry count, while a failed one spends
 * a retry and loads again.
 */
#include "profile/banner_ad.h"

#include "engine/log.h"
#include "profile/ads_controller.h"

using engine::AdFormat;
using engine::Log;

void BannerAd::RequestAds() {
  adUnitId() = AdsController::main() ? AdsController::main()->bannerUnitId : std::string();
  bannerView().Create(AdFormat::Banner);
  bannerView().OnLoaded(&HandleAdLoaded);
  bannerView().OnFailedToLoad(&HandleFailedToReceiveAd);
  bannerView().OnOpening(&HandleAdOpened);
  bannerView().OnClosed(&HandleAdClosed);
  bannerView().OnLeftApplication(&HandleAdLeavingApplication);
  bannerView().Load(adUnitId());
}

void BannerAd::LoadAds() {
  // An existing banner keeps its listeners, so the result of a retry comes back to the same
  // handlers.
  if (!bannerView()) bannerView().Create(AdFormat::Banner);
  bannerView().Load(adUnitId());
}

void BannerAd::ShowAds(std::function<void()> action) {
  cb() = std::move(action);
  bannerView().Show();
}

void BannerAd::HandleAdLoaded() {
  Log::Debug("HandleAdLoaded event received");
  ShowAds();
  check() = 3;
}

void BannerAd::HandleFailedToReceiveAd(const std::string& message) {
  Log::Debug("HandleFailedToReceiveAd event received with message: " + message);
  // From 3, failures in a row load again at 3, 2 and 1; the fourth finds 0 and stops.
  if (check() > 0) {
    --check();
    LoadAds();
  }
}

void BannerAd::HandleAdOpened() { Log::Debug("HandleAdOpened event received"); }
void BannerAd::HandleAdClosed() { Log::Debug("HandleAdClosed event received"); }
void BannerAd::HandleAdLeavingApplication() { Log::Debug("HandleAdLeavingApplication event received"); }

void BannerAd::Release() {
  bannerView().Release();
  adUnitId().clear();
  cb() = nullptr;
  check() = 3;
}

/*
 * Drives one banner through static state: RequestAds creates it and attaches the handlers, a
 * successful load shows it, and a failed load asks again while check is above zero.
 */
#include "profile/admob_banner.h"

#include "engine/log.h"
#include "profile/ads_controller.h"

using engine::AdFormat;
using engine::Log;

void AdmobBanner::RequestAds() {
  adUnitId = AdsController::main ? AdsController::main->bannerUnitId : std::string();
  bannerView.Create(AdFormat::Banner);
  // Listeners go on before Load, so a result delivered during that call is heard.
  bannerView.OnLoaded(&HandleAdLoaded);
  bannerView.OnFailedToLoad(&HandleFailedToReceiveAd);
  bannerView.OnOpening(&HandleAdOpened);
  bannerView.OnClosed(&HandleAdClosed);
  bannerView.OnLeftApplication(&HandleAdLeavingApplication);
  bannerView.Load(adUnitId);
}

void AdmobBanner::LoadAds() {
  if (!bannerView) bannerView.Create(AdFormat::Banner);
  bannerView.Load(adUnitId);
}

void AdmobBanner::ShowAds(std::function<void()> action) {
  cb = std::move(action);
  bannerView.Show();
}

void AdmobBanner::HandleAdLoaded() {
  Log::Line("HandleAdLoaded event received");
  // Called without an action, so each successful load also empties cb.
  ShowAds();
  check = 3;
}

void AdmobBanner::HandleFailedToReceiveAd(const std::string& message) {
  Log::Line("HandleFailedToReceiveAd event received with message: " + message);
  // From 3, three failures in a row reload and leave 2, 1 and 0; the fourth is only logged.
  if (check > 0) {
    --check;
    LoadAds();
  }
}

void AdmobBanner::HandleAdOpened() { Log::Line("HandleAdOpened event received"); }
void AdmobBanner::HandleAdClosed() { Log::Line("HandleAdClosed event received"); }
void AdmobBanner::HandleAdLeavingApplication() { Log::Line("HandleAdLeavingApplication event received"); }

void AdmobBanner::Release() {
  bannerView.Release();
  adUnitId.clear();
  cb = nullptr;
  check = 3;
}

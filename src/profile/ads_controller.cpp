/*
 * Keeps one controller per world in main(): Awake takes the slot or destroys the newcomer, and
 * Start and OnDestroy act only for the holder.
 */
#include "profile/ads_controller.h"

#include "engine/ads.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "profile/banner_ad.h"
#include "profile/rewarded_ad.h"
#include "profile/interstitial_ad.h"

void AdsController::Awake() {
  if (main()) {
    engine::Scene::Destroy(&object());
    return;
  }
  main() = this;
  engine::Scene::DontDestroyOnLoad(object());
}

void AdsController::Start() {
  if (main() != this) return;  // the duplicate is removed at the end of this frame
  // Runs before the requests; BannerAd then reads its unit id through main(), set in Awake.
  engine::AdsSdk::Current().Initialize(appId);
  RewardedAd::RequestAds();
  InterstitialAd::RequestAds();
  BannerAd::RequestAds();
}

void AdsController::OnDestroy() {
  if (main() != this) return;
  main() = nullptr;
  ReleaseAds();
}

void ReleaseAds() {
  BannerAd::Release();
  InterstitialAd::Release();
  RewardedAd::Release();
}

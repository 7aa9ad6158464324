/*
 * Lets one controller, held in main, start the ads service, request the three advertisements after
 * that, and release them when it is destroyed.
 */
#include "profile/ads_controller.h"

#include "engine/ads.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "profile/admob_banner.h"
#include "profile/admob_reward.h"
#include "profile/admod_full.h"

void AdsController::Awake() {
  if (main) {
    engine::Scene::Destroy(&object());
    return;
  }
  main = this;
  engine::Scene::DontDestroyOnLoad(object());
}

void AdsController::Start() {
  if (main != this) return;  // the duplicate is removed at the end of this frame
  engine::AdsSdk::Current().Initialize(appId);
  AdmobReward::RequestAds();
  AdmodFull::RequestAds();
  AdmobBanner::RequestAds();
}

void AdsController::OnDestroy() {
  // A destroyed duplicate also gets here and must not release the advertisements of the kept
  // controller.
  if (main != this) return;
  main = nullptr;
  ReleaseAds();
}

void ReleaseAds() {
  AdmobBanner::Release();
  AdmodFull::Release();
  AdmobReward::Release();
}

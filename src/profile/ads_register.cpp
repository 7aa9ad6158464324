/*
 * Ties the names that templates and scenes use for the advertising components to the C++ types and
 * members behind them, once per process.
 */
#include "profile/ads_register.h"

#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "profile/ads_controller.h"
#include "profile/get_coin_ads.h"

void RegisterAds() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterRuntime();

  engine::ComponentType::Register<AdsController>("AdsController")
      .Field("appId", &AdsController::appId)
      .Field("bannerUnitId", &AdsController::bannerUnitId)
      .Field("fullUnitId", &AdsController::fullUnitId)
      .Field("rewardUnitId", &AdsController::rewardUnitId);

  // Gives GetCoinAds::state its two authored words. The quoted names stand apart from the C++
  // ones, so renaming a member does not rename it in existing data.
  engine::RegisterEnum<GetCoinAds::AdsState>({{"Full", GetCoinAds::AdsState::Full}, {"Reward", GetCoinAds::AdsState::Reward}});
  engine::ComponentType::Register<GetCoinAds>("GetCoinAds")
      .Field("coin", &GetCoinAds::coin)
      .Field("rewardCount", &GetCoinAds::rewardCount)
      .Field("countText", &GetCoinAds::countText)
      .Field("state", &GetCoinAds::state)
      .Field("rewardBtn", &GetCoinAds::rewardBtn)
      .Field("selectedSprite", &GetCoinAds::selectedSprite);
}

#include "profile/get_coin_ads.h"

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "profile/rewarded_ad.h"
#include "profile/interstitial_ad.h"
#include "profile/profile_assistant.h"
#include "ui/toast.h"

using engine::KeyValueStore;
using engine::Log;

namespace {

constexpr const char* kDayCheckIn = "DayCheckIn";

// The low 32 bits of the local tick count, as the check-in moment is kept.
int32_t LowTicksNow() {
  return static_cast<int32_t>(static_cast<uint32_t>(engine::Clock::Current().Now().Ticks()));
}

}  // namespace

const char* AdsStateName(GetCoinAds::AdsState state) {
  return state == GetCoinAds::AdsState::Reward ? "Reward" : "Full";
}

std::string GetCoinAds::CountKey() const { return std::string("CountGet") + AdsStateName(state); }

void GetCoinAds::Awake() {
  if (!rewardBtn) rewardBtn = Get<engine::Button>();
  if (rewardBtn) rewardBtn->onClick.Add(*this, [this] { ClaimReward(); });
}

void GetCoinAds::OnEnable() {
  UpdateShow();
  InterstitialAd::LoadAds();
  RewardedAd::LoadAds();
}

void GetCoinAds::OnDisable() {
  InterstitialAd::LoadAds();
  RewardedAd::LoadAds();
}

void GetCoinAds::UpdateShow() {
  KeyValueStore& store = KeyValueStore::Current();
  Log::Debug("show ads count CountGet" + std::string(AdsStateName(state)) + " " +
             std::to_string(store.GetInt(CountKey(), 0)));

  if (engine::Button* button = rewardBtn.get(); button && selectedSprite) {
    if (auto* image = dynamic_cast<engine::Image*>(button->target())) image->sprite = selectedSprite;
  }

  if (store.HasKey(kDayCheckIn)) {
    Log::Debug("have day check in");
    // Modulo 2^32, as the stored value is: the difference is only right within ~7 minutes,
    // which is why it is logged and decides nothing.
    auto passed = static_cast<int32_t>(static_cast<uint32_t>(LowTicksNow()) -
                                       static_cast<uint32_t>(store.GetInt(kDayCheckIn, 0)));
    Log::Debug("calculator check " + std::to_string(passed) + " " + std::to_string(passed / 10000000));
  } else {
    store.SetInt(kDayCheckIn, LowTicksNow());
    store.SetInt("CountGetReward", kClaimsPerKind);
    store.SetInt("CountGetFull", kClaimsPerKind);
    store.Save();
  }

  ShowCount(store.GetInt(CountKey(), kClaimsPerKind));
}

void GetCoinAds::ClaimReward() {
  KeyValueStore& store = KeyValueStore::Current();
  int count = store.GetInt(CountKey(), kClaimsPerKind);
  if (count <= 0) return;

  bool full = state == AdsState::Full;
  if (!(full ? InterstitialAd::IsLoad() : RewardedAd::IsLoad())) {
    Toast::ShowMessage("Ads not ready!", Toast::Position::bottom, Toast::Time::twoSecond);
    return;
  }
  if (full)
    InterstitialAd::ShowAds();
  else
    RewardedAd::ShowAds();

  // Paid at once, whether or not the advertisement is watched to its end.
  if (ProfileAssistant::main && ProfileAssistant::main->localProfile)
    (*ProfileAssistant::main->localProfile)["seed"] += coin;
  else
    Log::Warning("GetCoinAds: no profile to pay " + std::to_string(coin) + " seeds to");

  store.SetInt(CountKey(), count - 1);
  store.Save();
  ShowCount(count - 1);
}

void GetCoinAds::ShowCount(int count) {
  if (engine::Text* label = rewardCount.get()) label->text = std::to_string(count);
  if (engine::Button* button = rewardBtn.get()) button->interactable = count > 0;
}

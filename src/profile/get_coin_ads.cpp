#include "profile/get_coin_ads.h"

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "profile/interstitial_ad.h"
#include "profile/item_counter.h"
#include "profile/profile_assistant.h"
#include "profile/rewarded_ad.h"
#include "services/toast.h"

using engine::KeyValueStore;
using engine::Log;

namespace {

constexpr const char* kDayCheckIn = "DayCheckIn";

// The low 32 bits of the local tick count, as the check-in moment is kept.
int32_t LowTicksNow() {
  // Goes through an unsigned type so that just the low bits are kept: 4294967297 becomes 1.
  return static_cast<int32_t>(static_cast<uint32_t>(engine::Clock::Current().Now().Ticks()));
}

}  // namespace

const char* AdsStateName(GetCoinAds::AdsState state) {
  return state == GetCoinAds::AdsState::Reward ? "Reward" : "Full";
}

// Gives "CountGetFull" or "CountGetReward". UpdateShow writes the same two keys as literals, so
// the names must be changed together, and counts already stored under the old names would no
// longer be found.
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

  const bool full = state == AdsState::Full;
  if (!(full ? InterstitialAd::IsLoad() : RewardedAd::IsLoad())) {
    Toast::ShowMessage("Ads not ready!", Toast::Position::bottom, Toast::Time::twoSecond);
    return;
  }
  // Paid once the advertisement has done its part: a video watched to its end, a full-screen
  // one closed. A video closed early pays nothing and leaves the claim for another try.
  auto pay = [self = engine::Ref<GetCoinAds>(this), coin = coin, key = CountKey()] {
    Pay(coin, key);
    if (GetCoinAds* button = self.get()) button->ShowCount(KeyValueStore::Current().GetInt(key, kClaimsPerKind));
  };
  if (full)
    InterstitialAd::ShowAds(pay);
  else
    RewardedAd::ShowAds(pay);
}

// Checked again here: claims spent meanwhile (a second video's reward) pay nothing.
void GetCoinAds::Pay(int coin, const std::string& countKey) {
  KeyValueStore& store = KeyValueStore::Current();
  const int left = store.GetInt(countKey, kClaimsPerKind);
  if (left <= 0) return;
  ProfileAssistant* profiles = ProfileAssistant::main();
  if (!profiles || !profiles->localProfile) {
    Log::Warning("GetCoinAds: no profile to pay " + std::to_string(coin) + " seeds to");
    return;
  }
  // The seeds and the claim they use are one save: a kill between them spent the claim and
  // lost the seeds.
  store.SetInt(countKey, left - 1);
  (*profiles->localProfile)["seed"] += coin;
  profiles->SaveNow();
  ItemCounter::RefreshAll();
  Toast::ShowMessage("+" + std::to_string(coin) + " seeds", Toast::Position::top, Toast::Time::twoSecond);
}

void GetCoinAds::ShowCount(int count) {
  if (engine::Text* label = rewardCount.get()) {
    std::string text = countText;
    const size_t at = text.find("{0}");
    label->text = at == std::string::npos ? std::to_string(count) : text.replace(at, 3, std::to_string(count));
  }
  if (engine::Button* button = rewardBtn.get()) button->interactable = count > 0;
}

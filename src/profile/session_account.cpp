/*
 * Answers the session's account calls from the live profile, the item counts and the full-screen
 * ads. The one account object holds no state: it looks the profile up when called, so it can
 * outlive a profile service, and without a profile it records nothing and pays for nothing.
 */
#include "profile/session_account.h"

#include "board/level.h"
#include "profile/interstitial_ad.h"
#include "profile/item_counter.h"
#include "profile/profile_assistant.h"
#include "profile/store_assistant.h"
#include "profile/user_profile_utils.h"
#include "services/audio_assistant.h"
#include "session/player_account.h"

namespace {

// Full-screen advertisements come after this many wins.
constexpr int kWinsPerAd = 2;

UserProfile* Profile() {
  ProfileAssistant* profiles = ProfileAssistant::main();
  return profiles && profiles->localProfile ? &*profiles->localProfile : nullptr;
}

class SessionAccount final : public PlayerAccount {
 public:
  void RecordWin(int level, int score) override {
    UserProfile* profile = Profile();
    if (!profile) return;
    // Only a win on the current level opens the next: at currentLevel 4, winning 4 moves it to 5
    // if level 5 exists, while replaying 2 leaves it at 4.
    if (profile->currentLevel == level && Level::all().contains(level + 1)) ++profile->currentLevel;
    profile->SetScore(level, score);
    UserProfileUtils::WriteProfileOnDevice(*profile);
  }

  bool KeepBestScore(int level, int score) override {
    UserProfile* profile = Profile();
    if (!profile || profile->GetScore(level) >= score) return false;
    profile->SetScore(level, score);
    return true;
  }

  bool HoldsPack(const char* item) const override {
    const ProfileAssistant* profiles = ProfileAssistant::main();
    // Looks in the inventory directly, because a read through the profile's indexer asks for a
    // save.
    return profiles && profiles->localProfile && profiles->localProfile->inventory.Find(item) &&
           *profiles->localProfile->inventory.Find(item) >= 1;
  }

  Paid Pay(const char* item, int price) override {
    ProfileAssistant* profiles = ProfileAssistant::main();
    if (!profiles || !profiles->localProfile) return Paid::NoProfile;
    UserProfile& profile = *profiles->localProfile;
    // A held pack is used up before seeds are touched, so price plays no part here.
    if (profile[item] >= 1) {
      profile[item] -= 1;
      ItemCounter::refresh().Invoke();
      return Paid::Yes;
    }
    const int seeds = profile["seed"];
    // A negative price would add seeds below, so it is refused, without a message.
    if (price < 0) return Paid::ShortOfSeeds;
    if (seeds < price) {
      StoreAssistant::SayShortOfSeeds(price - seeds);
      return Paid::ShortOfSeeds;
    }
    profile["seed"] = seeds - price;
    profiles->SaveUserInventory();
    ItemCounter::RefreshAll();
    AudioAssistant::Shot("Buy");
    return Paid::Yes;
  }

  int Seeds() const override { return ItemCounter::Count("seed"); }

  bool AdReady() const override { return InterstitialAd::IsLoad(); }
  void ShowAd(std::function<void()> after) override { InterstitialAd::ShowAds(std::move(after)); }

  void CountWinForAds() override {
    if (++ProfileAssistant::adsShow() >= kWinsPerAd) {
      // Reset whether or not an ad is loaded: with none ready, the next try comes two wins later.
      ProfileAssistant::adsShow() = 0;
      InterstitialAd::ShowAds();
    }
  }
};

}  // namespace

void InstallSessionAccount() {
  static SessionAccount account;
  PlayerAccount::Install(&account);
}

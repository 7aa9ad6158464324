// Every grant is one save. The daily gift kept its timer, its rung and the seeds in three
// saves; a kill between two of them marked the gift taken and never paid it, or left it
// claimable again. Each save a grant makes is what a kill right after it leaves, so each
// must hold all of the grant or none of it, and the first must come at once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "economy_fixture.h"
#include "engine/object.h"
#include "profile/daily_gift.h"
#include "profile/daily_gift_ui.h"
#include "profile/free_booster_ui.h"
#include "profile/get_coin_ads.h"
#include "profile/interstitial_ad.h"
#include "profile/purchase_service.h"
#include "profile/rewarded_ad.h"
#include "profile/store_assistant.h"

namespace {

using Entries = std::vector<engine::KeyValueStore::Entry>;

class GrantsTest : public economy_test::EconomyTest {
 public:
  engine::ScriptedAds ads;

 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    RewardedAd::RequestAds();
    InterstitialAd::RequestAds();
  }
};

// Pays at once, as a platform store would after its dialog.
class PayingService : public PurchaseService {
 public:
  void Buy(const std::string&, std::function<void()> onPaid) override { onPaid(); }
};

// Builds what the player presses (its own saves come before the grant) and gives the press.
struct GrantCase {
  const char* name;
  std::function<std::function<void()>(GrantsTest&)> make;
};
void PrintTo(const GrantCase& c, std::ostream* out) { *out << c.name; }

class EachGrant : public GrantsTest, public ::testing::WithParamInterface<GrantCase> {};

std::map<std::string, engine::KeyValueStore::Value> AsMap(const Entries& entries) { return {entries.begin(), entries.end()}; }

TEST_P(EachGrant, IsOneSaveAllOrNothing) {
  Profile(100);
  const std::function<void()> grant = GetParam().make(*this);
  kv.Save();
  const auto before = AsMap(kv.commits.back());
  const size_t first = kv.commits.size();

  grant();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(kv.commits.size(), first) << "nothing was saved at the grant itself";
  const auto atGrant = AsMap(kv.commits.back());
  hp.Run(3);  // the deferred writes that follow
  const auto after = AsMap(kv.commits.back());

  std::vector<std::string> changed;
  for (const auto& [key, value] : after)
    if (!before.contains(key) || before.at(key) != value) changed.push_back(key);
  for (const auto& [key, value] : before)
    if (!after.contains(key)) changed.push_back(key);
  ASSERT_FALSE(changed.empty()) << "the grant changed nothing";

  auto same = [](const auto& a, const auto& b, const std::string& key) {
    return a.contains(key) == b.contains(key) && (!a.contains(key) || a.at(key) == b.at(key));
  };
  for (const std::string& key : changed) {
    if (key == "Profile_last_save") continue;  // the moment of each write
    EXPECT_TRUE(same(atGrant, after, key)) << key << " came only with a later save";
  }
  for (size_t i = first; i < kv.commits.size(); ++i) {
    const auto commit = AsMap(kv.commits[i]);
    bool allOld = true, allNew = true;
    for (const std::string& key : changed) {
      if (key == "Profile_last_save") continue;
      allOld = allOld && same(commit, before, key);
      allNew = allNew && same(commit, after, key);
    }
    EXPECT_TRUE(allOld || allNew) << "save " << i - first + 1 << " holds part of the grant";
  }
}

std::function<void()> DailyGiftClaim(GrantsTest&) {
  engine::Object& o = engine::Scene::Create("DailyGift");
  o.SetActive(false);
  auto& ui = o.Add<DailyGiftUI>();
  ui.claimBtn = &engine::Scene::Create("Claim", &o).Add<engine::Button>();
  ui.Awake();
  o.SetActive(true);
  return [&ui] { ui.claimBtn->Press(); };
}

std::function<void()> FreeBooster(GrantsTest& t) {
  engine::Object& o = engine::Scene::Create("FreeBooster");
  o.SetActive(false);
  auto& ui = o.Add<FreeBoosterUI>();
  ui.claimBtn = &engine::Scene::Create("Claim", &o).Add<engine::Button>();
  ui.Awake();
  o.SetActive(true);
  return [&ui, &t] {
    ui.claimBtn->Press();
    ASSERT_TRUE(t.ads.FinishShow(engine::AdFormat::Rewarded, true));
  };
}

std::function<void()> RewardedSeeds(GrantsTest& t) {
  engine::Object& o = engine::Scene::Create("CoinButton");
  o.SetActive(false);
  o.Add<engine::Button>();
  auto& button = o.Add<GetCoinAds>();
  button.state = GetCoinAds::AdsState::Reward;
  button.coin = 25;
  o.SetActive(true);  // the first check-in
  return [&button, &t] {
    button.ClaimReward();
    ASSERT_TRUE(t.ads.FinishShow(engine::AdFormat::Rewarded, true));  // paid once watched
  };
}

StoreAssistant& Store() {
  auto& s = engine::Scene::Create("StoreAssistant").Add<StoreAssistant>();
  s.iaps = {{"seeds_500", "shop.seeds.500"}};
  return s;
}

std::function<void()> SeedsPurchase(GrantsTest&) {
  StoreAssistant& store = Store();
  return [&store] { ASSERT_TRUE(store.Purchase(40, "spoon", 2)); };
}

std::function<void()> MoneyPurchase(GrantsTest&) {
  StoreAssistant& store = Store();
  return [&store] {
    PayingService paying;
    PurchaseService::SetCurrent(&paying);
    store.PurchaseIAP("seeds_500", "seed", 500);
    PurchaseService::SetCurrent(nullptr);
  };
}

INSTANTIATE_TEST_SUITE_P(Grants, EachGrant,
                         ::testing::Values(GrantCase{"DailyGift", DailyGiftClaim}, GrantCase{"FreeBooster", FreeBooster},
                                           GrantCase{"RewardedSeeds", RewardedSeeds},
                                           GrantCase{"SeedsPurchase", SeedsPurchase},
                                           GrantCase{"MoneyPurchase", MoneyPurchase}),
                         [](const ::testing::TestParamInfo<GrantCase>& param) { return std::string(param.param.name); });

}  // namespace

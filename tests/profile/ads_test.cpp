/*
 * Drives the banner, interstitial and rewarded wrappers, their controller and the seed button
 * inside a headless engine, one frame at a time. AdvertisingTest uses a scripted ad service that
 * keeps its calls as lines of text and lets a test fail loads or end a show by hand. Tests build
 * objects from JSON, step a frame where start-up work is needed, then check calls, seeds and
 * stored claim counts. HouseAdsGameTest runs the same wrappers over house ads, whose shows end as
 * frames pass. The current store and clock are shared engine state, set in SetUp before any object
 * is made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ads.h"
#include "engine/clock.h"
#include "engine/house_ads.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "platform/headless/headless_platform.h"
#include "profile/banner_ad.h"
#include "profile/rewarded_ad.h"
#include "profile/interstitial_ad.h"
#include "profile/ads_controller.h"
#include "profile/ads_register.h"
#include "profile/get_coin_ads.h"
#include "profile/profile_assistant.h"
#include "profile/profile_register.h"
#include "profile_test_support.h"

using engine::AdFormat;
using ::testing::ElementsAre;

namespace {

// The ids are short made-up words that come back in the recorded calls, so tests can compare whole
// lines such as "Load Banner unit-b".
constexpr const char* kController = R"({
  "name": "Ads",
  "components": [{"type": "AdsController", "appId": "app-1", "bannerUnitId": "unit-b",
                  "fullUnitId": "unit-f", "rewardUnitId": "unit-r"}]
})";

// A seed button as a page would author it: the count label is a child.
std::string CoinButton(const char* state, int coin) {
  // "rewardCount" refers to the label by its object name, so it has to match the child's name at
  // the end of this text.
  return std::string(R"({"name": "CoinButton", "components": [
      {"type": "Image"}, {"type": "Button"},
      {"type": "GetCoinAds", "coin": )") +
         std::to_string(coin) + R"(, "state": ")" + state + R"(", "rewardCount": "Count"}],
    "children": [{"name": "Count", "components": [{"type": "Text"}]}]})";
}

class AdvertisingTest : public ::testing::Test {
 protected:
  // The component types must be registered before Make can build them from JSON. The store and
  // clock are handed over by address and are members of the fixture, so they outlast the runtime,
  // which TearDown shuts down first.
  void SetUp() override {
    RegisterAds();
    RegisterProfile();
    engine::KeyValueStore::SetCurrent(&store);
    engine::Clock::Set(&clock);
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    ReleaseAds();  // for tests that requested ads without a controller
  }

  // Returns null when the template is refused. The checks are EXPECT because a fatal ASSERT cannot
  // be used in a function that returns a value.
  engine::Object* Make(const std::string& json) {
    auto parsed = engine::ParseJson(json, "test.json");
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    auto t = engine::Templates::ParseTemplate(*parsed, "test.json");
    EXPECT_TRUE(t.ok()) << t.error();
    return t.ok() ? engine::Templates::Instantiate(**t) : nullptr;
  }
  // The controller after its first frame: every ad requested.
  void StartAds() {
    // Building the object is not enough: the requests go out in the frame that follows, so tests
    // call this before they look at the calls.
    Make(kController);
    hp.Step();
  }
  // A player whose profile has been read, with this many seeds.
  UserProfile& Profile(int seeds) {
    // The returned reference leads into the assistant's own profile, so it is good only while the
    // "Profile" object lives. The step comes first because the profile is read in that frame, and
    // the seeds are set over what was read.
    engine::Scene::Create("Profile").Add<ProfileAssistant>();
    hp.Step();
    UserProfile& p = *ProfileAssistant::main()->localProfile;
    p["seed"] = seeds;
    return p;
  }
  GetCoinAds& MakeCoinButton(const char* state, int coin) { return *Make(CoinButton(state, coin))->Get<GetCoinAds>(); }

  // Service calls other than is-loaded questions, which only add noise here.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the start, so this drops the calls that begin with
    // "IsLoaded".
    for (const auto& c : ads.calls())
      if (c.rfind("IsLoaded", 0) != 0) out.push_back(c);
    return out;
  }
  // Compares whole lines, so the call must be given with its unit id; "Load Banner" alone would
  // count 0.
  long Count(const std::string& call) const { return std::count(ads.calls().begin(), ads.calls().end(), call); }

  // Members are destroyed in reverse order, so the platform goes first, while the log, ads, clock
  // and store it may work with still exist. Keep that order when adding one.
  profile_test::TimeZoneGuard utc{"UTC0"};
  engine::MemoryStore store;
  engine::FixedClock clock{engine::DateTime(profile_test::kNowTicks, engine::DateTimeKind::Utc)};
  engine::ScriptedAds ads;
  engine::Log::Capture log;
  platform::HeadlessPlatform hp;
};

// ---- the controller and the wrappers ----

TEST_F(AdvertisingTest, ControllerInitialisesThenRequestsRewardedFullAndBannerWhichShowsOnLoad) {
  StartAds();
  // ElementsAre checks the order as well as the calls. Only the banner is shown without being
  // asked; the other two wait for ShowAds.
  EXPECT_THAT(Calls(), ElementsAre("Initialize app-1", "Load Rewarded unit-r", "Load Interstitial unit-f",
                                   "Load Banner unit-b", "Show Banner"));
  EXPECT_TRUE(ads.showing(AdFormat::Banner));
  EXPECT_TRUE(InterstitialAd::IsLoad());
  EXPECT_TRUE(RewardedAd::IsLoad());
}

TEST_F(AdvertisingTest, FirstControllerIsKeptAcrossScenesAndASecondRemovesItself) {
  // Answers for one made-up scene name with an empty scene, so Load below needs no content file.
  // NotMine leaves other names to other builders.
  engine::Scene::AddBuilder([](const std::string& name) {
    return name == "AdsTestNext" ? engine::Scene::Built::Done : engine::Scene::Built::NotMine;
  });
  StartAds();
  AdsController* first = AdsController::main();
  Make(kController);
  // The duplicate takes itself away during its first frame, so the counts are right only after
  // this step.
  hp.Step();
  EXPECT_EQ(AdsController::main(), first);
  EXPECT_EQ(engine::Scene::FindAll<AdsController>().size(), 1u);
  EXPECT_EQ(Count("Initialize app-1"), 1) << "the duplicate starts nothing";

  engine::Scene::Load("AdsTestNext");
  hp.Step();
  EXPECT_EQ(AdsController::main(), first);
  EXPECT_EQ(engine::Scene::FindFirst<AdsController>(), first);
}

TEST_F(AdvertisingTest, BannerRetriesThreeFailuresInARowAndASuccessRestoresTheBudget) {
  // Ten failures are more than the budget can use. The first request and three retries make 4
  // loads, and check() is then down to 0.
  ads.FailNextLoads(AdFormat::Banner, 10, "No fill");
  StartAds();
  EXPECT_EQ(Count("Load Banner unit-b"), 4) << "the request and three retries";
  EXPECT_EQ(BannerAd::check(), 0);
  EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: No fill"));
  EXPECT_FALSE(ads.showing(AdFormat::Banner));

  // Clears the six scripted failures still waiting, so the next load, the fifth, succeeds and sets
  // the budget back to 3.
  ads.FailNextLoads(AdFormat::Banner, 0);
  BannerAd::LoadAds();
  EXPECT_EQ(BannerAd::check(), 3);
  EXPECT_TRUE(ads.showing(AdFormat::Banner)) << "a loaded banner shows itself";

  // With the full budget back, one load and three retries add 4 to the 5 so far, which makes 9.
  ads.FailNextLoads(AdFormat::Banner, 10);
  BannerAd::LoadAds();
  EXPECT_EQ(Count("Load Banner unit-b"), 9) << "five before, then one load and three retries";
}

TEST_F(AdvertisingTest, FullScreenActionRunsWhenTheAdClosesAndTheNextOneLoads) {
  StartAds();
  int ran = 0;
  // The action is only held here. It runs when FinishShow reports the ad closed, and the same
  // closing starts the next load.
  InterstitialAd::ShowAds([&] { ++ran; });
  EXPECT_TRUE(ads.showing(AdFormat::Interstitial));
  EXPECT_FALSE(InterstitialAd::interstitial().IsLoaded()) << "showing uses it up";
  EXPECT_EQ(ran, 0);

  ASSERT_TRUE(ads.FinishShow(AdFormat::Interstitial));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Count("Load Interstitial unit-f"), 2) << "closing loads the next one";
  EXPECT_TRUE(InterstitialAd::interstitial().IsLoaded());
  InterstitialAd::LoadAds();
  EXPECT_EQ(Count("Load Interstitial unit-f"), 2) << "nothing to load while one is loaded";
}

TEST_F(AdvertisingTest, ShowingWithNothingLoadedDropsTheActionAndStartsALoad) {
  // A hundred failures keep both kinds empty for the whole test, whatever number of loads the
  // wrappers start.
  ads.FailNextLoads(AdFormat::Interstitial, 100);
  ads.FailNextLoads(AdFormat::Rewarded, 100);
  StartAds();
  struct Case {
    AdFormat format;
    void (*show)(std::function<void()>);
    const char* load;
  };
  for (Case c : {Case{AdFormat::Interstitial, &InterstitialAd::ShowAds, "Load Interstitial unit-f"},
                 Case{AdFormat::Rewarded, &RewardedAd::ShowAds, "Load Rewarded unit-r"}}) {
    SCOPED_TRACE(engine::AdFormatName(c.format));
    // StartAds has already asked for both kinds, so the test looks for growth in the count instead
    // of a fixed number.
    long before = Count(c.load);
    int ran = 0;
    c.show([&] { ++ran; });
    EXPECT_GT(Count(c.load), before) << "a load was started";
    EXPECT_FALSE(ads.showing(c.format));
    // FinishShow gives false when no ad of the kind is up, and so no closing event can run the
    // dropped action later.
    EXPECT_FALSE(ads.FinishShow(c.format));
    EXPECT_EQ(ran, 0);
  }
  EXPECT_FALSE(InterstitialAd::isLoading()) << "a failed load lets the next one try";
  EXPECT_FALSE(RewardedAd::isLoading());
}

TEST_F(AdvertisingTest, RewardedActionRunsOnceWhenTheRewardIsEarned) {
  StartAds();
  ads.SetReward("coins", 5);
  // The watched round goes first: 10 seeds become 40. The early close then starts from a new
  // profile with 10 and must leave it at 10.
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched to the end" : "closed early");
    UserProfile& profile = Profile(10);
    RewardedAd::ShowAds([&] { profile["seed"] += 30; });
    EXPECT_EQ(profile.GetItem("seed"), 10) << "nothing before the reward";
    ASSERT_TRUE(ads.FinishShow(AdFormat::Rewarded, watched));
    EXPECT_EQ(profile.GetItem("seed"), watched ? 40 : 10);
    if (watched) {
      EXPECT_FALSE(RewardedAd::cb()) << "spent";
    }
    EXPECT_TRUE(RewardedAd::rewardedAd().IsLoaded()) << "closing loads the next video";
    // Removes this round's profile object, and the step completes the removal before the next
    // round makes another of the same name.
    engine::Scene::Destroy(engine::Scene::Find("Profile"));
    hp.Step();
  }
  EXPECT_TRUE(log.Contains("HandleRewardedAdRewarded event received for 5 coins"));
  // Counted over both rounds, so one line proves that the early close raised no reward event.
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "HandleRewardedAdRewarded event received for 5 coins"), 1);
}

TEST_F(AdvertisingTest, ANewRequestReplacesTheOldListeners) {
  StartAds();
  // StartAds made the first request, so this is the second for each kind. Listeners that piled up
  // would show as a size of 2, and one event would then be handled twice.
  InterstitialAd::RequestAds();
  RewardedAd::RequestAds();
  BannerAd::RequestAds();
  for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
    EXPECT_EQ(ads.events(f).loaded.size(), 1u) << engine::AdFormatName(f);
  // TearDown calls ReleaseAds again after this, so it has to bear being called twice.
  ReleaseAds();
  for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
    EXPECT_EQ(ads.events(f).closed.size(), 0u) << engine::AdFormatName(f);
}

// ---- the seed button ----

TEST_F(AdvertisingTest, FirstCheckInStoresTheLocalMomentAndFiveClaimsOfEachKind) {
  // POSIX zone strings give the offset to add to local time to reach UTC, so -2 means east. The
  // guard takes the place of the fixture's UTC, and must be set before the button checks in.
  profile_test::TimeZoneGuard zone("EET-2");  // two hours east of UTC, no summer time
  StartAds();
  GetCoinAds& button = MakeCoinButton("Reward", 25);
  // A tick is 100 nanoseconds, 10,000,000 to the second, so two hours are 72,000,000,000 ticks.
  // That is too large for 32 bits, hence the int64_t factor.
  const int64_t local = profile_test::kNowTicks + 2 * 3600 * int64_t{10'000'000};
  // The store holds 32-bit integers, so only the low 32 bits of the tick count are kept. The
  // expected value is cut down in the same way.
  EXPECT_EQ(store.GetInt("DayCheckIn", 0), static_cast<int32_t>(static_cast<uint32_t>(local)));
  EXPECT_EQ(store.GetInt("CountGetFull", 0), 5);
  EXPECT_EQ(store.GetInt("CountGetReward", 0), 5);
  EXPECT_EQ(button.rewardCount->text, "5");
  EXPECT_TRUE(button.rewardBtn->interactable);
  EXPECT_TRUE(log.Contains("show ads count CountGetReward 0")) << "the count before the check-in";
}

TEST_F(AdvertisingTest, LaterCheckInOnlyLogsTheTimePassed) {
  StartAds();
  // With an earlier moment stored, making a button must not hand out five claims again. The
  // fixture's zone is UTC, so the ticks need no offset. These values have to be in the store
  // before the buttons are made.
  store.SetInt("DayCheckIn", static_cast<int32_t>(static_cast<uint32_t>(profile_test::kNowTicks)));
  store.SetInt("CountGetFull", 0);
  store.SetInt("CountGetReward", 2);
  // Thirty seconds are 30 * 10,000,000 = 300,000,000 ticks, the two figures in the log line below.
  clock.Advance(30);
  GetCoinAds& full = MakeCoinButton("Full", 25);
  GetCoinAds& reward = MakeCoinButton("Reward", 25);
  EXPECT_TRUE(log.Contains("have day check in"));
  EXPECT_TRUE(log.Contains("calculator check 300000000 30"));
  EXPECT_EQ(full.rewardCount->text, "0");
  EXPECT_FALSE(full.rewardBtn->interactable);
  EXPECT_EQ(reward.rewardCount->text, "2");
  EXPECT_EQ(store.GetInt("CountGetReward", 0), 2) << "counts are never given back";
}

TEST_F(AdvertisingTest, RefreshPutsTheButtonsOwnPictureBack) {
  GetCoinAds& button = MakeCoinButton("Full", 25);
  auto* image = button.object().Get<engine::Image>();
  // Puts a disabled picture on the image by hand. The store started empty, so the button has its
  // five claims and UpdateShow has reason to show selectedSprite again.
  image->sprite = {"purple_bt_disable"};
  button.selectedSprite = {"DemoButton"};
  button.UpdateShow();
  EXPECT_EQ(image->sprite.name, "DemoButton");
}

// A rewarded video pays only when watched to its end, a full-screen one once closed; a video
// closed early pays nothing and keeps the claim. Five paid claims of a kind, then no more.
TEST_F(AdvertisingTest, ClaimsPayOnlyOnceTheAdIsWatchedUntilTheKindsFiveAreSpent) {
  StartAds();
  UserProfile& profile = Profile(100);
  struct Case {
    const char* state;
    AdFormat format;
  };
  // The expected total runs on across both kinds: five claims of 25 take it from 100 to 225 with
  // "Reward", then to 350 with "Full".
  int seeds = 100;
  for (Case c : {Case{"Reward", AdFormat::Rewarded}, Case{"Full", AdFormat::Interstitial}}) {
    SCOPED_TRACE(c.state);
    GetCoinAds& button = MakeCoinButton(c.state, 25);
    // Only the rewarded kind is tried with an early close, since a full-screen ad pays on closing.
    // The claim count has to stay at 5.
    if (c.format == AdFormat::Rewarded) {
      button.rewardBtn->Press();
      EXPECT_EQ(profile.GetItem("seed"), seeds) << "nothing before the end";
      ads.FinishShow(c.format, false);
      EXPECT_EQ(profile.GetItem("seed"), seeds) << "closed early";
      EXPECT_EQ(store.GetInt(button.CountKey(), -1), 5);
      hp.Step();  // the next video loads
    }
    // left is the count expected after the claim in this round: 4 after the first, 0 after the
    // fifth. The step at the end gives the next ad a frame to load.
    for (int left = 4; left >= 0; --left) {
      button.rewardBtn->Press();
      EXPECT_TRUE(ads.showing(c.format));
      EXPECT_EQ(profile.GetItem("seed"), seeds) << "paid only once watched";
      ASSERT_TRUE(ads.FinishShow(c.format, true));
      seeds += 25;
      EXPECT_EQ(profile.GetItem("seed"), seeds);
      EXPECT_EQ(button.rewardCount->text, std::to_string(left));
      EXPECT_EQ(store.GetInt(button.CountKey(), -1), left);
      hp.Step();
    }
    EXPECT_FALSE(button.rewardBtn->interactable);
    // Calls the claim directly, past the disabled button, to check that the claim itself refuses
    // when the count is 0.
    button.ClaimReward();
    EXPECT_EQ(profile.GetItem("seed"), seeds) << "no claims left";
    EXPECT_FALSE(ads.showing(c.format));
  }
}

TEST_F(AdvertisingTest, ClaimWithNothingLoadedSaysAdsNotReadyAndChangesNothing) {
  ads.FailNextLoads(AdFormat::Rewarded, 100);
  StartAds();
  UserProfile& profile = Profile(100);
  GetCoinAds& button = MakeCoinButton("Reward", 25);
  // The claim count stays at 5 because a claim is used up on payment and not on the press.
  button.rewardBtn->Press();
  engine::Object* toast = engine::Scene::Find("Message");
  ASSERT_NE(toast, nullptr) << "the toast is up";
  EXPECT_EQ(toast->transform.Find("Panel/Content/Label")->Get<engine::Text>()->text, "Ads not ready!");
  // Anchors run from 0 to 1 across the parent, so (0.5, 0) is the middle of its lower edge.
  EXPECT_EQ(toast->transform.GetChild(0)->Get<engine::RectTransform>()->anchorMin, (engine::Vec2{0.5f, 0})) << "at the bottom";
  EXPECT_EQ(profile.GetItem("seed"), 100);
  EXPECT_EQ(store.GetInt("CountGetReward", -1), 5);
  EXPECT_EQ(button.rewardCount->text, "5");
  EXPECT_FALSE(ads.showing(AdFormat::Rewarded));
}

// ---- the desktop build: house ads with the ids from content ----

class HouseAdsGameTest : public AdvertisingTest {
 protected:
  void SetUp() override {
    // The base must run first: it registers the component types and sets the store that the
    // template needs.
    AdvertisingTest::SetUp();
    engine::RegisterHouseAds();
    ASSERT_TRUE(engine::Templates::Instantiate("AdsController").ok());
    hp.Step();
  }
  // Counts 60 frames to the second, so 5 seconds are 300 frames. House ads end by these frames and
  // not by FinishShow.
  void RunSeconds(int seconds) { hp.Run(seconds * 60); }

  // Being in the derived class, it is built after the scripted service and destroyed before it, so
  // it takes over the requests for the length of each test.
  engine::HouseAds house;  // the service in use, over the scripted one
};

TEST_F(HouseAdsGameTest, ContentIdsServeTheBannerAndBothFullScreenKinds) {
  EXPECT_NE(house.panel(AdFormat::Banner), nullptr) << "the banner shows as soon as it loads";
  EXPECT_FALSE(house.appId().empty());

  UserProfile& profile = Profile(0);
  RewardedAd::ShowAds([&] { profile["seed"] += 40; });
  ASSERT_NE(house.panel(AdFormat::Rewarded), nullptr);
  RunSeconds(5);
  EXPECT_EQ(profile.GetItem("seed"), 0);
  // Five seconds in, the video is still unpaid; by 5 + 11 = 16 seconds it has ended and paid its
  // 40 seeds.
  RunSeconds(11);
  EXPECT_EQ(profile.GetItem("seed"), 40) << "paid once the video ran to its end";
  EXPECT_TRUE(RewardedAd::IsLoad()) << "and the next one is ready";

  int closed = 0;
  InterstitialAd::ShowAds([&] { ++closed; });
  ASSERT_NE(house.panel(AdFormat::Interstitial), nullptr);
  // Six seconds are enough for the full-screen ad to close, which runs the action once and takes
  // its panel away.
  RunSeconds(6);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(house.panel(AdFormat::Interstitial), nullptr);
  // An empty list also means that no "IsLoaded" question reached the scripted service.
  EXPECT_TRUE(ads.calls().empty()) << "the scripted service was never asked";
}

}  // namespace

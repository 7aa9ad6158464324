/*
 * Checks the free booster popup and its countdown badge: a booster is drawn on opening, a rewarded
 * video is watched, one booster is granted and a fifteen-minute timer is stored under
 * "next_free_booster". A claim only starts the video; the grant and the timer come when the
 * scripted ad service reports it finished with its reward. Tests therefore open the popup, claim,
 * end the show by hand and then move the pinned clock. The stored timer is what the popup and the
 * badge both go by.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "economy_fixture.h"
#include "engine/object.h"
#include "engine/random.h"
#include "profile/free_booster_counter.h"
#include "profile/free_booster_ui.h"
#include "profile/interstitial_ad.h"
#include "profile/rewarded_ad.h"
#include "services/linear_animator.h"

using economy_test::Local;
using engine::AdFormat;
using ::testing::HasSubstr;

namespace {

class FreeBoosterTest : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The base set-up comes first because it installs the store and the clock. Asking for ads here
    // lets the first claim of a test find a video to show.
    RewardedAd::RequestAds();
    InterstitialAd::RequestAds();
  }
  FreeBoosterUI& Popup() {
    engine::Object& root = engine::Scene::Create("FreeBooster");
    root.SetActive(false);
    engine::Object& button = engine::Scene::Create("Claim", &root);
    auto& picture = button.Add<engine::Image>();
    // Gives the button a known picture, so a test can tell it from kDisabledSprite, which the
    // popup swaps in while waiting.
    picture.sprite.name = "ButtonPurple";
    auto& ui = root.Add<FreeBoosterUI>();
    ui.boosterImg = &engine::Scene::Create("Booster", &root).Add<engine::Image>();
    ui.boosterEffectImg = &engine::Scene::Create("Effect", &root).Add<engine::Image>();
    ui.claimBtn = &button.Add<engine::Button>();
    ui.claimLabel = &engine::Scene::Create("Label", &button).Add<engine::Text>();
    ui.claimLabel->text = "Watch";
    // Same order as the item ids spoon, finger and shaker: one drawn index picks both the item and
    // its picture.
    ui.boosterSprites = {{"BoosterSpoon"}, {"BoosterFinger"}, {"BoosterShaker"}};
    ui.Awake();  // with its fields set, as a template wakes it
    return ui;
  }
  void Open(FreeBoosterUI& ui) {
    ui.object().SetActive(false);
    ui.object().SetActive(true);
  }
  const std::string& ButtonSprite(FreeBoosterUI& ui) {
    // The button's target must be an Image, because the cast gives null for any other type and the
    // result is used at once.
    return dynamic_cast<engine::Image*>(ui.claimBtn->target())->sprite.name;
  }
  // The video started by a claim, watched to its end.
  void Watch() { ASSERT_TRUE(ads.FinishShow(AdFormat::Rewarded, true)); }

  engine::ScriptedAds ads;
};

TEST_F(FreeBoosterTest, OpeningOffersTheBoosterOfTheDrawnIndexWithItsPicture) {
  Profile(0);
  FreeBoosterUI& ui = Popup();
  for (uint64_t seed = 0; seed < 12; ++seed) {
    // Seeding twice with the same number lets the test draw the index first and the popup draw the
    // same one again. This holds only while opening makes that draw its first use of the
    // generator.
    engine::Random::Seed(seed);
    const int index = engine::Random::Range(0, 3);
    engine::Random::Seed(seed);
    Open(ui);
    const char* expected[] = {"spoon", "finger", "shaker"};
    EXPECT_EQ(ui.item, expected[index]);
    EXPECT_EQ(ui.boosterImg->sprite.name, ui.boosterSprites[static_cast<size_t>(index)].name);
    EXPECT_EQ(ui.boosterEffectImg->sprite.name, ui.boosterImg->sprite.name);
    // The effect picture is set on opening but stays off until a reward is paid.
    EXPECT_FALSE(ui.boosterEffectImg->enabled());
    EXPECT_EQ(ButtonSprite(ui), "ButtonPurple");
  }
}

TEST_F(FreeBoosterTest, RewardedVideoGrantsTheBoosterAndStartsFifteenMinutes) {
  UserProfile& p = Profile(0);
  FreeBoosterUI& ui = Popup();
  Open(ui);
  const std::string item = ui.item;
  const int before = p.GetItem(item);
  ui.claimBtn->Press();
  EXPECT_EQ(p.GetItem(item), before) << "nothing before the reward";
  Watch();
  EXPECT_EQ(p.GetItem(item), before + 1);
  // Fifteen minutes after the pinned 14:05:09. The time of day is stored too, unlike the daily
  // gift's plain date.
  EXPECT_EQ(kv.GetString("next_free_booster", ""), "03/08/2021 14:20:09");
  EXPECT_EQ(ButtonSprite(ui), FreeBoosterUI::kDisabledSprite);
  EXPECT_TRUE(ui.boosterEffectImg->enabled());

  Open(ui);
  EXPECT_EQ(ButtonSprite(ui), FreeBoosterUI::kDisabledSprite) << "still waiting when opened again";
}

// Paid, the popup says what came, and its button is off and counts down to the next one.
TEST_F(FreeBoosterTest, WhileWaitingTheButtonIsOffAndSaysHowLong) {
  Profile(0);
  FreeBoosterUI& ui = Popup();
  Open(ui);
  hp.Step();
  EXPECT_TRUE(ui.claimBtn->interactable);
  EXPECT_EQ(ui.claimLabel->text, "Watch");
  ui.Claim();
  Watch();
  EXPECT_NE(engine::Scene::Find("Message"), nullptr) << "what came is shown";
  // 61 seconds off the 15:00 wait leaves 13:59. The 14 minutes added further down bring the total
  // to 901 seconds, one past the end.
  clock.Advance(61);
  hp.Step();
  EXPECT_FALSE(ui.claimBtn->interactable);
  EXPECT_EQ(ui.claimLabel->text, "Next in 13:59");
  clock.Advance(14 * 60);
  hp.Step();
  EXPECT_TRUE(ui.claimBtn->interactable);
  EXPECT_EQ(ui.claimLabel->text, "Watch");
}

TEST_F(FreeBoosterTest, AtMostOnceEveryFifteenMinutes) {
  UserProfile& p = Profile(0);
  FreeBoosterUI& ui = Popup();
  Open(ui);
  ui.Claim();
  Watch();
  const int granted = p.GetItem(ui.item);

  // 899 of the 900 seconds have passed, so one second is left and the claim must still be refused.
  clock.Advance(14 * 60 + 59);
  ui.Claim();
  EXPECT_FALSE(ads.showing(AdFormat::Rewarded)) << "no video while waiting";
  // Grant checks the timer itself, so a reward that arrives outside a claim cannot get round the
  // wait.
  ui.Grant();  // a late reward of some other video pays nothing either
  EXPECT_EQ(p.GetItem(ui.item), granted);

  clock.Advance(0.6);  // 0.4 s left counts as ready
  ui.Claim();
  Watch();
  EXPECT_EQ(p.GetItem(ui.item), granted + 1);
}

TEST_F(FreeBoosterTest, VideoClosedEarlyPaysNothing) {
  UserProfile& p = Profile(0);
  FreeBoosterUI& ui = Popup();
  Open(ui);
  const int before = p.GetItem(ui.item);
  ui.Claim();
  ASSERT_TRUE(ads.FinishShow(AdFormat::Rewarded, false));
  EXPECT_EQ(p.GetItem(ui.item), before);
  // With no timer stored, a player who closed the video early may try again at once.
  EXPECT_FALSE(kv.HasKey("next_free_booster"));
}

TEST_F(FreeBoosterTest, NoVideoLoadedShowsTheToastAndChangesNothing) {
  UserProfile& p = Profile(0);
  FreeBoosterUI& ui = Popup();
  Open(ui);
  // Set before the first claim: the video already loaded can still be shown, but the load that
  // follows it fails. The second claim then has nothing to show.
  ads.FailNextLoads(AdFormat::Rewarded, 5);
  ui.Claim();
  ads.FinishShow(AdFormat::Rewarded, false);  // closed early; the next load fails
  const int before = p.GetItem(ui.item);
  ui.Claim();
  engine::Object* toast = engine::Scene::Find("Message");
  ASSERT_NE(toast, nullptr);
  bool said = false;
  // The toast may hold several texts, so finding the message in one of them is enough.
  for (engine::Text* text : toast->GetAllInChildren<engine::Text>(true)) said |= text->text == "Ads not ready!";
  EXPECT_TRUE(said);
  EXPECT_EQ(p.GetItem(ui.item), before);
  EXPECT_FALSE(kv.HasKey("next_free_booster"));
}

struct TimerText {
  const char* stored;
  const char* logged;  // "" when the text stands
  const char* after;   // what the key holds afterwards
};

class FreeBoosterTimerText : public FreeBoosterTest, public ::testing::WithParamInterface<TimerText> {};

// A broken text, or a moment more than fifteen minutes ahead (the clock went back), becomes
// fifteen minutes from now: never an early booster.
TEST_P(FreeBoosterTimerText, IsReadBackOrReplacedByFifteenMinutesFromNow) {
  Profile(0);
  kv.SetString("next_free_booster", GetParam().stored);
  FreeBoosterUI& ui = Popup();
  Open(ui);
  ui.Claim();
  EXPECT_FALSE(ads.showing(AdFormat::Rewarded));
  EXPECT_EQ(kv.GetString("next_free_booster", ""), GetParam().after);
  // An empty expectation means the stored text is kept, and then the log is not checked.
  if (*GetParam().logged) {
    EXPECT_TRUE(log.Contains(GetParam().logged));
  }
}

// 14:10:00 is 4:51 ahead of the pinned 14:05:09, within the limit, and stays. 18:00:00 is almost
// four hours ahead, so it is replaced just like the two unreadable texts.
INSTANTIATE_TEST_SUITE_P(
    Texts, FreeBoosterTimerText,
    ::testing::Values(TimerText{"03/08/2021 14:10:00", "", "03/08/2021 14:10:00"},
                      TimerText{"03/08/2021 18:00:00", "more than 15 minutes ahead", "03/08/2021 14:20:09"},
                      TimerText{"31/31/2021 10:00:00", "is not a date and time", "03/08/2021 14:20:09"},
                      TimerText{"soon", "is not a date and time", "03/08/2021 14:20:09"}));

TEST_F(FreeBoosterTest, CounterShowsMinutesAndSecondsWhileWaitingAndPulsesWhenReady) {
  Profile(0);
  engine::Object& badge = engine::Scene::Create("Badge");
  auto& pulse = badge.Add<LinearAnimator>();
  auto& counter = badge.Add<FreeBoosterCounter>();
  auto& label = engine::Scene::Create("Time", &badge).Add<engine::Text>();
  counter.timeTxt = &label;
  hp.Run(3);
  EXPECT_FALSE(label.enabled()) << "no timer stored";

  kv.SetString("next_free_booster", "03/08/2021 14:12:00");
  hp.Run(3);
  EXPECT_TRUE(label.enabled());
  // From 14:05:09 to 14:12:00 is 6:51.
  EXPECT_EQ(label.text, "6:51");
  EXPECT_FALSE(pulse.enabled());
  // While waiting, the badge rests at half size with its pulse off.
  EXPECT_FLOAT_EQ(badge.transform.localScale.x, 0.5f);

  // Moves the clock to 14:12:09, nine seconds past the stored moment, so the label goes and the
  // pulse starts.
  clock.Advance(7 * 60);
  hp.Run(3);
  EXPECT_FALSE(label.enabled());
  EXPECT_TRUE(pulse.enabled());
}

}  // namespace

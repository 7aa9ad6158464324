/*
 * Drives the house ad service through whole frames of a headless platform and compares the events
 * it raises with an expected list. SetUp hooks the events of the three formats of ads to one list,
 * heard, so the order across formats shows too. A typical test loads and shows an ad through Open,
 * runs some seconds of frames or sends a click, then checks heard, the service's panel and the
 * scene. Open empties heard, so what a test sees there came after the ad was shown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/house_ads.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/scripted_input.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// House ads from the game's own content templates, with every event written down.
class HouseAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterHouseAds();
    Screen::SetSize(720, 1280);
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
      std::string n = AdFormatName(f);
      // The handlers write into heard through this but take the format's name by value, because n
      // ends with each pass of the loop.
      AdEvents& e = ads.events(f);
      e.loaded.Add([this, n] { heard.push_back(n + " loaded"); });
      e.failedToLoad.Add([this, n](const std::string& error) { heard.push_back(n + " failed: " + error); });
      e.opening.Add([this, n] { heard.push_back(n + " opening"); });
      e.closed.Add([this, n] { heard.push_back(n + " closed"); });
      e.rewarded.Add([this, n](const std::string& type, double amount) {
        heard.push_back(n + " rewarded " + type + " " + std::to_string(static_cast<int>(amount)));
      });
    }
  }
  // Runs before the members are destroyed, so the scene is shut down while ads and heard still
  // exist.
  void TearDown() override {
    Runtime::Shutdown();
    EventSystem::Reset();
  }

  // Needs a unit that loads: the panel is dereferenced even if the check above the return has
  // failed. The reference is good only while the ad stays open.
  HouseAdPanel& Open(AdFormat format, const char* unit) {
    ads.Load(format, unit);
    ads.Show(format);
    Object* panel = ads.panel(format);
    EXPECT_NE(panel, nullptr);
    heard.clear();
    return *panel->Get<HouseAdPanel>();
  }
  // Runs frames of game time, 60 to the second.
  void RunSeconds(double seconds) { hp.Run(static_cast<int>(seconds * 60 + 0.5)); }

  platform::HeadlessPlatform hp;
  HouseAds ads;
  std::vector<std::string> heard;
};

// Services nest: a new one takes over when built, and the one before it is current again when it
// goes.
TEST_F(HouseAdsTest, IsTheServiceInUseWhileItLives) {
  EXPECT_EQ(&AdsSdk::Current(), &ads);
  {
    HouseAds inner;
    EXPECT_EQ(&AdsSdk::Current(), &inner);
  }
  EXPECT_EQ(&AdsSdk::Current(), &ads);
}

// With the time scale at 0 the countdown has to run on unscaled time. After 4.5 s the ad is open
// and shows 1; at 5.1 s in total it has closed.
TEST_F(HouseAdsTest, FullScreenAdClosesItselfAfterItsCountdownEvenWhileThePlayIsPaused) {
  Time::SetTimeScale(0);
  HouseAdPanel& panel = Open(AdFormat::Interstitial, "HouseAdFull");
  EXPECT_FALSE(ads.IsLoaded(AdFormat::Interstitial)) << "showing uses it up";
  RunSeconds(4.5);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(panel.countdownText->text, "1");
  RunSeconds(0.6);
  EXPECT_THAT(heard, ElementsAre("Interstitial closed"));
  EXPECT_EQ(ads.panel(AdFormat::Interstitial), nullptr);
  EXPECT_EQ(Scene::Find("HouseAdFull"), nullptr);
}

TEST_F(HouseAdsTest, AClickAnywhereClosesAFullScreenAdAtOnce) {
  Open(AdFormat::Interstitial, "HouseAdFull");
  platform::ScriptedInput in(platform::ScriptDevice::Mouse);
  in.Tap(platform::ScriptPoint::Screen({100, 300}));
  // cursor() is the first frame after the scripted ones, so this plays the whole tap and one frame
  // more, far short of the countdown.
  hp.Run(in.cursor() + 1);
  EXPECT_THAT(heard, ElementsAre("Interstitial closed"));
  EXPECT_EQ(ads.panel(AdFormat::Interstitial), nullptr);
}

// The ad lasts about 15 s: half the bar is filled at 7.5 s, and it is over by 7.5 + 7.6 = 15.1 s.
// The reward must come before the close. A skip at 14.5 s still pays nothing.
TEST_F(HouseAdsTest, RewardedAdPaysOnlyWhenItHasRunToTheEnd) {
  struct Case {
    const char* name;
    double skipAfter;  // < 0: not skipped
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"run to the end", -1, {"Rewarded rewarded seed 1", "Rewarded closed"}},
      {"skipped at once", 0, {"Rewarded closed"}},
      {"skipped a moment before the end", 14.5, {"Rewarded closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HouseAdPanel& panel = Open(AdFormat::Rewarded, "HouseAdRewarded");
    if (c.skipAfter >= 0) {
      // For 0 this runs no frames, so the button is pressed before the ad has had an update.
      RunSeconds(c.skipAfter);
      EXPECT_TRUE(heard.empty());
      panel.closeButton->Press();
    } else {
      RunSeconds(7.5);
      EXPECT_NEAR(panel.progress->fillAmount, 0.5f, 0.01f);
      EXPECT_TRUE(heard.empty()) << "half way pays nothing";
      RunSeconds(7.6);
    }
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(ads.panel(AdFormat::Rewarded), nullptr);
    hp.Step();  // the closed panel goes at the end of a frame
  }
}

TEST_F(HouseAdsTest, LoadsFailWhenScriptedOrWhenTheUnitNamesNoHouseAd) {
  struct Case {
    const char* name;
    int scriptedFailures;
    const char* unit;
    std::string heard;
  };
  const Case cases[] = {
      {"scripted", 1, "HouseAdRewarded", "Rewarded failed: Network error"},
      {"unknown unit", 0, "NoSuchAd", "Rewarded failed: No house ad named \"NoSuchAd\""},
      {"no unit id", 0, "", "Rewarded failed: No house ad named \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts a good ad in place first, so the check below proves that a failed load also discards
    // the ad loaded earlier.
    ads.Load(AdFormat::Rewarded, "HouseAdRewarded");
    heard.clear();
    ads.FailNextLoads(AdFormat::Rewarded, c.scriptedFailures, "Network error");
    ads.Load(AdFormat::Rewarded, c.unit);
    EXPECT_THAT(heard, ElementsAre(c.heard));
    EXPECT_FALSE(ads.IsLoaded(AdFormat::Rewarded)) << "a failed load leaves nothing to show";
    ads.Show(AdFormat::Rewarded);
    EXPECT_EQ(ads.panel(AdFormat::Rewarded), nullptr);
  }
  ads.Load(AdFormat::Rewarded, "HouseAdRewarded");
  EXPECT_TRUE(ads.IsLoaded(AdFormat::Rewarded)) << "the script ran out";
}

// Unlike a full-screen ad, a banner still counts as loaded while it shows, and hiding it raises no
// closed event.
TEST_F(HouseAdsTest, BannerStaysAcrossTimeAndSceneLoadsUntilHidden) {
  // Claims just the one scene name, so the load below succeeds with an empty scene.
  Scene::AddBuilder([](const std::string& name) { return name == "HouseAdsNext" ? Scene::Built::Done : Scene::Built::NotMine; });
  Open(AdFormat::Banner, "HouseAdBanner");
  EXPECT_TRUE(ads.IsLoaded(AdFormat::Banner));
  Scene::Load("HouseAdsNext");
  RunSeconds(30);
  ASSERT_NE(ads.panel(AdFormat::Banner), nullptr);
  EXPECT_TRUE(heard.empty());
  ads.Hide(AdFormat::Banner);
  // The service lets go of the panel at once, while its object leaves the scene only with the next
  // frame.
  EXPECT_EQ(ads.panel(AdFormat::Banner), nullptr);
  hp.Step();
  EXPECT_EQ(Scene::Find("HouseAdBanner"), nullptr);
  EXPECT_TRUE(heard.empty());
}

TEST_F(HouseAdsTest, ServiceGoingAwayTakesItsPanelsWithoutEvents) {
  {
    HouseAds local;
    std::vector<std::string> events;
    local.events(AdFormat::Interstitial).closed.Add([&] { events.push_back("closed"); });
    local.Load(AdFormat::Interstitial, "HouseAdFull");
    local.Show(AdFormat::Interstitial);
    ASSERT_NE(Scene::Find("HouseAdFull"), nullptr);
    RunSeconds(1);
    EXPECT_TRUE(events.empty());
  }
  // With the second already run this makes 7 s, past the point where the countdown would have
  // closed the panel.
  RunSeconds(6);
  EXPECT_EQ(Scene::Find("HouseAdFull"), nullptr);
  EXPECT_TRUE(heard.empty());
}

TEST_F(HouseAdsTest, APanelRemovedFromOutsideIsForgotten) {
  Open(AdFormat::Interstitial, "HouseAdFull");
  Scene::Destroy(ads.panel(AdFormat::Interstitial));
  hp.Step();
  EXPECT_EQ(ads.panel(AdFormat::Interstitial), nullptr);
  // Showing used up the first ad, so a second show needs its own load.
  ads.Load(AdFormat::Interstitial, "HouseAdFull");
  ads.Show(AdFormat::Interstitial);
  EXPECT_NE(ads.panel(AdFormat::Interstitial), nullptr) << "the next one shows";
}

}  // namespace

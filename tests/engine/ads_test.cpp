/*
 * Takes ScriptedAds through loads, shows and closings and checks the two records this leaves: the
 * events its listeners hear and the calls it logs. The fixture listens to all three formats before
 * each test, so one list gives the order of events across formats. Events arrive during the call
 * that causes them, so results are checked right after it. A full-screen ad goes through Load,
 * Show and FinishShow in that order. The last test does without the fixture because it must begin
 * with no fake alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ads.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Writes down every event of every format, in the order they arrive.
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
      // Each listener keeps its own copy of the name, since the loop's string is gone by the time
      // an event arrives.
      std::string n = AdFormatName(f);
      AdEvents& e = ads.events(f);
      e.loaded.Add([this, n] { heard.push_back(n + " loaded"); });
      e.failedToLoad.Add([this, n](const std::string& error) { heard.push_back(n + " failed: " + error); });
      e.opening.Add([this, n] { heard.push_back(n + " opening"); });
      e.closed.Add([this, n] { heard.push_back(n + " closed"); });
      e.leftApplication.Add([this, n] { heard.push_back(n + " left"); });
      e.rewarded.Add([this, n](const std::string& type, double amount) {
        // The cast makes the amount print as "5"; to_string of a double would give "5.000000".
        heard.push_back(n + " rewarded " + type + " " + std::to_string(static_cast<int>(amount)));
      });
    }
  }

  ScriptedAds ads;
  std::vector<std::string> heard;
};

TEST_F(AdsTest, LoadsSucceedUnlessScriptedToFail) {
  ads.Initialize("app-id");
  // The first two loads use up the scripted failures and the third succeeds.
  ads.FailNextLoads(AdFormat::Interstitial, 2, "Network error");
  for (int i = 0; i < 3; ++i) ads.Load(AdFormat::Interstitial, "unit-full");
  EXPECT_THAT(heard, ElementsAre("Interstitial failed: Network error", "Interstitial failed: Network error",
                                 "Interstitial loaded"));
  EXPECT_TRUE(ads.IsLoaded(AdFormat::Interstitial));
  EXPECT_FALSE(ads.IsLoaded(AdFormat::Rewarded)) << "formats load separately";
  EXPECT_EQ(ads.appId(), "app-id");
  // Questions are logged like commands: the two IsLoaded checks above are the last two entries, so
  // adding a check before this line changes the list.
  EXPECT_THAT(ads.calls(), ElementsAre("Initialize app-id", "Load Interstitial unit-full", "Load Interstitial unit-full",
                                       "Load Interstitial unit-full", "IsLoaded Interstitial", "IsLoaded Rewarded"));
}

TEST_F(AdsTest, ALoadedAdThatFailsToReloadIsNoLongerLoaded) {
  ads.Load(AdFormat::Rewarded, "unit-r");
  // No message is given here, so the listeners hear the default, "No fill".
  ads.FailNextLoads(AdFormat::Rewarded, 1);
  ads.Load(AdFormat::Rewarded, "unit-r");
  EXPECT_FALSE(ads.IsLoaded(AdFormat::Rewarded));
  EXPECT_EQ(heard.back(), "Rewarded failed: No fill");
}

TEST_F(AdsTest, RetryFromTheFailureListenerRunsNestedAndInOrder) {
  int budget = 3;
  ads.events(AdFormat::Banner).failedToLoad.Add([&](const std::string&) {
    // The retry runs inside the failing Load. The budget of 3 allows three retries, and the fourth
    // failure finds it at 0 and ends the chain: 4 loads and 4 failures, although 10 failures were
    // scripted.
    if (budget-- > 0) ads.Load(AdFormat::Banner, "unit-b");
  });
  ads.FailNextLoads(AdFormat::Banner, 10);
  ads.Load(AdFormat::Banner, "unit-b");
  EXPECT_EQ(std::count(ads.calls().begin(), ads.calls().end(), "Load Banner unit-b"), 4);
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(AdsTest, RewardedShowOpensThenPaysThenCloses) {
  ads.SetReward("coins", 5);
  ads.Load(AdFormat::Rewarded, "unit-r");
  heard.clear();
  ads.Show(AdFormat::Rewarded);
  EXPECT_THAT(heard, ElementsAre("Rewarded opening"));
  EXPECT_TRUE(ads.showing(AdFormat::Rewarded));
  EXPECT_FALSE(ads.IsLoaded(AdFormat::Rewarded)) << "showing uses the loaded ad up";

  EXPECT_TRUE(ads.FinishShow(AdFormat::Rewarded));
  EXPECT_THAT(heard, ElementsAre("Rewarded opening", "Rewarded rewarded coins 5", "Rewarded closed"));
  EXPECT_FALSE(ads.showing(AdFormat::Rewarded));
  EXPECT_FALSE(ads.FinishShow(AdFormat::Rewarded)) << "nothing left to finish";
}

TEST_F(AdsTest, ClosingEarlyOrAFullScreenAdPaysNothing) {
  struct Case {
    AdFormat format;
    bool watched;
  };
  // Two separate reasons for no reward: a rewarded ad closed before its end, and an interstitial
  // watched to its end.
  for (Case c : {Case{AdFormat::Rewarded, false}, Case{AdFormat::Interstitial, true}}) {
    heard.clear();
    std::string n = AdFormatName(c.format);
    ads.Load(c.format, "unit");
    ads.Show(c.format);
    ads.FinishShow(c.format, c.watched);
    EXPECT_THAT(heard, ElementsAre(n + " loaded", n + " opening", n + " closed"));
  }
}

TEST_F(AdsTest, ShowingWithNothingLoadedDoesNothing) {
  ads.Show(AdFormat::Rewarded);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(ads.showing(AdFormat::Rewarded));
  EXPECT_FALSE(ads.FinishShow(AdFormat::Rewarded));
  // The call is logged even though nothing was shown.
  EXPECT_THAT(ads.calls(), ElementsAre("Show Rewarded"));
}

TEST_F(AdsTest, BannerStaysLoadedWhileShownAndHides) {
  ads.Load(AdFormat::Banner, "unit-b");
  ads.Show(AdFormat::Banner);
  EXPECT_TRUE(ads.showing(AdFormat::Banner));
  EXPECT_TRUE(ads.IsLoaded(AdFormat::Banner));
  ads.LeaveApplication(AdFormat::Banner);
  ads.Hide(AdFormat::Banner);
  EXPECT_FALSE(ads.showing(AdFormat::Banner));
  // Unlike the other formats, a banner is not used up by showing and sends neither opening nor
  // closed.
  EXPECT_THAT(heard, ElementsAre("Banner loaded", "Banner left"));
}

// A fake takes over as the current service when it is made and gives way to the earlier one when
// it goes, so fakes must end in the reverse order of their making, as nested scopes ensure.
TEST(AdsSdkCurrent, FakeIsCurrentWhileItLives) {
  EXPECT_FALSE(AdsSdk::Current().IsLoaded(AdFormat::Banner));
  {
    ScriptedAds outer;
    {
      ScriptedAds inner;
      EXPECT_EQ(&AdsSdk::Current(), &inner);
    }
    EXPECT_EQ(&AdsSdk::Current(), &outer);
  }
  // With both fakes gone there is still a service to call: it accepts a load and never reports
  // one.
  AdsSdk& none = AdsSdk::Current();
  none.Load(AdFormat::Rewarded, "unit-r");
  EXPECT_FALSE(none.IsLoaded(AdFormat::Rewarded)) << "without a service nothing ever loads";
}

}  // namespace

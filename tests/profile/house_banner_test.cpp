// The house banner's line speaks only of what is true now, and the banner is up only over the
// map.
#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "profile/reward_timers.h"
#include "ui/house_banner_text.h"

namespace {

using economy_test::EconomyTest;

TEST_F(EconomyTest, TheHouseBannerNamesOnlyWhatIsTrueNow) {
  EXPECT_EQ(HouseBannerText::Line(), "A daily gift is waiting: tap the present!") << "a new player";
  RewardTimers::StartDailyTimer();  // claimed: the next one from midnight
  EXPECT_EQ(HouseBannerText::Line(), "A free booster is ready: tap the lightning!");
  RewardTimers::StartFreeBoosterTimer();
  EXPECT_EQ(HouseBannerText::Line(), "Next daily gift in 9:54:51") << "both claimed, at 14:05:09";
}

TEST_F(EconomyTest, TheHouseBannerIsUpOverTheMapOnly) {
  UIAssistant& ui = Pages({"LevelList", "Field", "Store"});
  EXPECT_FALSE(HouseBannerText::MapShown()) << "no page yet";
  ui.ShowPage("LevelList");
  EXPECT_TRUE(HouseBannerText::MapShown());
  ui.ShowPage("Field");
  EXPECT_FALSE(HouseBannerText::MapShown()) << "a level";
}

}  // namespace

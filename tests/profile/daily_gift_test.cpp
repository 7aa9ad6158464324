/*
 * Drives the daily gift popup and its countdown against an in-memory key-value store and a pinned
 * local clock, then checks what was paid, stored, logged and shown. A test first creates the
 * profile, then writes any "daily_gift" or "next_daily" text it needs, and only then opens the
 * popup, because opening is when the stored texts are read and repaired. Results are read back
 * from the store and the profile as well as from the popup, so a claim that only looked right on
 * screen would fail. The parameterized suites feed broken records, broken dates and far-off dates
 * through the same path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy_fixture.h"
#include "engine/object.h"
#include "profile/daily_gift.h"
#include "profile/daily_gift_ui.h"
#include "profile/daily_time_counter.h"
#include "services/linear_animator.h"

using economy_test::Local;
using ::testing::HasSubstr;

namespace {

// Compared as a whole string, so spacing and field order count too. Index i of the three arrays
// belongs to day i + 1: values[2] is the 40 that the third day pays.
constexpr const char* kNewRecord =
    R"({"types":["gold","gold","gold","gold","gold","gold","gold","gold","gold"],)"
    R"("values":[10,20,40,60,100,140,180,250,350],)"
    R"("claims":[false,false,false,false,false,false,false,false,false]})";

class DailyGiftTest : public economy_test::EconomyTest {
 protected:
  // The popup as the page authors it: nine tiles of (back, name, seeds, claimed mark).
  DailyGiftUI& Popup() {
    engine::Object& root = engine::Scene::Create("DailyGift");
    // Built inactive, so the first SetActive(true) in OpenAt comes after the fields are set and
    // the stored texts are in place.
    root.SetActive(false);
    engine::Object& days = engine::Scene::Create("Days", &root);
    for (int i = 0; i < DailyGift::kDays; ++i) {
      engine::Object& tile = engine::Scene::Create("Tile", &days);
      tile.Add<LinearAnimator>();
      // The order of creation fixes the child indexes the tests use: 0 back, 1 name, 2 seeds, 3
      // claimed mark.
      engine::Scene::Create("Back", &tile);
      engine::Scene::Create("Name", &tile).Add<engine::Text>();
      engine::Scene::Create("Seeds", &tile).Add<engine::Text>();
      engine::Scene::Create("Claimed", &tile);
    }
    engine::Object& button = engine::Scene::Create("Claim", &root);
    auto& ui = root.Add<DailyGiftUI>();
    ui.content = &days;
    ui.claimBtn = &button.Add<engine::Button>();
    ui.Awake();  // binds the button now that it is set, as a template would before waking
    return ui;
  }
  // Opening the popup at a local moment.
  void OpenAt(DailyGiftUI& ui, engine::DateTime now) {
    // The clock must move before the popup is switched on, since opening decides whether a gift is
    // ready. Switching off first makes a popup left open by an earlier visit open anew.
    clock.Set(now);
    ui.object().SetActive(false);
    ui.object().SetActive(true);
  }
  engine::Object& Tile(DailyGiftUI& ui, int i) { return *ui.content->transform.GetChild(i); }
  // The child must be 1 or 2, the only tile children that Popup gives a Text.
  std::string TileText(DailyGiftUI& ui, int i, int child) {
    return Tile(ui, i).transform.GetChild(child)->Get<engine::Text>()->text;
  }
  bool Pulses(DailyGiftUI& ui, int i) { return Tile(ui, i).Get<LinearAnimator>()->enabled(); }
  // Counts from the stored record rather than the popup, so it sees what would survive a restart.
  // A record that does not parse counts as 0 days.
  int ClaimedDays() {
    std::string why;
    auto gift = DailyGift::FromJson(kv.GetString("daily_gift", ""), why);
    int n = 0;
    if (gift)
      for (bool c : gift->claims) n += c;
    return n;
  }
};

TEST_F(DailyGiftTest, NewRecordIsStoredAsCompactJsonInFieldOrder) {
  EXPECT_EQ(DailyGift().ToJson(), kNewRecord);
  std::string why;
  auto back = DailyGift::FromJson(kNewRecord, why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->ToJson(), kNewRecord);
}

TEST_F(DailyGiftTest, FirstStartStoresTheNewRecordShowsClaimAndPulsesDayOne) {
  Profile(0);
  engine::Object& o = engine::Scene::Create("Countdown");
  auto& label = o.Add<engine::Text>();
  o.Add<DailyTimeCounter>().timeTxt = &label;
  hp.Run(3);
  // The record is already stored here, before any popup exists, so it does not depend on the
  // player opening the gift page.
  EXPECT_EQ(kv.GetString("daily_gift", ""), kNewRecord);
  EXPECT_EQ(label.text, "Claim!");

  DailyGiftUI& ui = Popup();
  OpenAt(ui, Local(2021, 3, 8, 14, 5, 9));
  EXPECT_TRUE(ui.hasClaim);
  EXPECT_TRUE(ui.claimBtn->interactable);
  EXPECT_EQ(TileText(ui, 0, 1), "Day 1");
  EXPECT_EQ(TileText(ui, 8, 1), "Day 9");
  EXPECT_EQ(TileText(ui, 8, 2), "350");
  // Only the first unclaimed rung pulses, which is tile 0 in a new record.
  for (int i = 0; i < DailyGift::kDays; ++i) EXPECT_EQ(Pulses(ui, i), i == 0) << "tile " << i;
}

TEST_F(DailyGiftTest, ClaimingTheThirdDayPaysFortyAndMarksThreeDays) {
  UserProfile& p = Profile(5);
  DailyGift gift;
  // Two claimed days make index 2 the next rung, so the claim pays 40 on top of the 5 seeds held:
  // 45. With no "next_daily" stored, the gift is ready at once.
  gift.claims[0] = gift.claims[1] = true;
  gift.Store();
  DailyGiftUI& ui = Popup();
  OpenAt(ui, Local(2021, 3, 8, 18, 52, 51));
  ui.claimBtn->Press();
  EXPECT_EQ(p.GetItem("seed"), 45);
  EXPECT_THAT(kv.GetString("daily_gift", ""), HasSubstr(R"("claims":[true,true,true,false,false,false,false,false,false])"));
  // Only the date is stored, the day after the claim, so the wait ends at local midnight and not
  // 24 hours later.
  EXPECT_EQ(kv.GetString("next_daily", ""), "03/09/2021");
  EXPECT_FALSE(ui.claimBtn->interactable);
  EXPECT_TRUE(Tile(ui, 2).transform.GetChild(3)->activeSelf()) << "the claimed mark";
  EXPECT_FALSE(Tile(ui, 3).transform.GetChild(3)->activeSelf());
  for (int i = 0; i < DailyGift::kDays; ++i) EXPECT_FALSE(Pulses(ui, i)) << "nothing on offer while waiting";

  engine::Object& o = engine::Scene::Create("Countdown");
  auto& label = o.Add<engine::Text>();
  o.Add<DailyTimeCounter>().timeTxt = &label;
  // The gift page's claim button reads the wait in words.
  engine::Object& button = engine::Scene::Create("ClaimLabel");
  auto& claim = button.Add<engine::Text>();
  auto& counter = button.Add<DailyTimeCounter>();
  counter.timeTxt = &claim;
  counter.waitingPrefix = "Next gift in ";
  hp.Run(3);
  // From 18:52:51 to 24:00:00 is 5:07:09. Hours stand without a leading zero, minutes and seconds
  // with one.
  EXPECT_EQ(label.text, "5:07:09") << "hours, minutes, seconds to midnight";
  EXPECT_EQ(claim.text, "Next gift in 5:07:09");
}

struct Visit {
  engine::DateTime now;
  int seedsGained;  // 0: nothing could be claimed
};

// One rung per calendar day in a zone three hours east of UTC, across a new year, with
// skipped days, a clock set back and the restart after the ninth rung.
TEST_F(DailyGiftTest, LadderOverAYearOfVisits) {
  // POSIX zone texts count westward, so "ABC-3" is UTC+3. The visit at 00:00 on 12/31 is still
  // 21:00 on 12/30 in UTC, so a day counted in UTC would refuse it.
  profile_test::TimeZoneGuard east{"ABC-3"};
  UserProfile& p = Profile(0);
  DailyGiftUI& ui = Popup();
  // The rows share one profile, store and popup, so each expected gain depends on the rows above
  // it and they cannot be reordered.
  const std::vector<Visit> visits{
      {Local(2021, 12, 30, 10, 0, 0), 10},
      {Local(2021, 12, 30, 23, 59, 59), 0},  // same day
      {Local(2021, 12, 31, 0, 0, 0), 20},    // midnight
      {Local(2022, 1, 3, 8, 0, 0), 40},      // two days skipped: the ladder goes on
      {Local(2022, 1, 2, 12, 0, 0), 0},      // clock set back a day
      {Local(2022, 1, 3, 23, 0, 0), 0},      // and forward to the day already claimed
      {Local(2022, 1, 4, 9, 0, 0), 60},
      {Local(2022, 1, 5, 9, 0, 0), 100},
      {Local(2022, 1, 6, 9, 0, 0), 140},
      {Local(2022, 1, 7, 9, 0, 0), 180},
      {Local(2022, 1, 8, 9, 0, 0), 250},
      {Local(2022, 1, 9, 9, 0, 0), 350},  // the ninth rung
      {Local(2022, 1, 9, 20, 0, 0), 0},
      {Local(2022, 1, 10, 0, 0, 1), 10},  // a new ladder
  };
  int claimed = 0;
  for (size_t i = 0; i < visits.size(); ++i) {
    SCOPED_TRACE("visit " + std::to_string(i) + " at " + visits[i].now.ToString());
    OpenAt(ui, visits[i].now);
    EXPECT_EQ(ui.claimBtn->interactable, visits[i].seedsGained > 0);
    // Read before both the press and the direct Claim, so the difference would show a rung paid
    // twice.
    const int before = p.GetItem("seed");
    ui.claimBtn->Press();
    // Calling Claim directly goes past the button, so the refusal has to come from Claim itself
    // and not from a button that is switched off.
    ui.Claim();  // a second press on its way: never a second rung
    EXPECT_EQ(p.GetItem("seed") - before, visits[i].seedsGained);
    // Wraps after the ninth rung: 8 becomes 9, and 9 % 9 + 1 is 1. The count stays at 9 until the
    // next paid visit, so a finished ladder is not reset merely by opening the popup.
    if (visits[i].seedsGained > 0) claimed = claimed % DailyGift::kDays + 1;
    EXPECT_EQ(ClaimedDays(), claimed);
    if (i == 0) {
      EXPECT_EQ(kv.GetString("next_daily", ""), "12/31/2021");
    }
  }
}

TEST_F(DailyGiftTest, NextDailyOfTodayIsReady) {
  Profile(0);
  // The boundary case: a stored date equal to today is already ready, here one second after
  // midnight.
  kv.SetString("next_daily", "03/08/2021");
  DailyGiftUI& ui = Popup();
  OpenAt(ui, Local(2021, 3, 8, 0, 0, 1));
  EXPECT_TRUE(ui.hasClaim);
}

class BrokenGift : public DailyGiftTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenGift, IsLoggedAndReplacedByANewLadderWithoutTouchingTheProfile) {
  UserProfile& p = Profile(77);
  kv.SetString("daily_gift", GetParam());
  DailyGiftUI& ui = Popup();
  // Drops whatever the set-up logged, so the single line expected below can only come from opening
  // the popup.
  log.Clear();
  OpenAt(ui, Local(2021, 3, 8, 12, 0, 0));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("daily_gift"));
  EXPECT_EQ(kv.GetString("daily_gift", ""), kNewRecord);
  EXPECT_EQ(p.GetItem("seed"), 77);
  // Replacing the gift record must leave the profile's own keys in the store.
  EXPECT_TRUE(kv.HasKey("Profile_inventory"));

  ui.claimBtn->Press();
  EXPECT_EQ(p.GetItem("seed"), 87) << "day one of the new ladder, whatever the broken text said";
}

// The long records each differ from a new one in a single place: a first value too large, a
// negative one, a number written as text, claims given as numbers, and claims left out. One bad
// field is enough to reject the whole record.
INSTANTIATE_TEST_SUITE_P(
    Records, BrokenGift,
    ::testing::Values("{not json", "[]", "", R"({"types":[],"values":[],"claims":[]})",
                      R"({"types":["gold","gold","gold","gold","gold","gold","gold","gold","gold"],"values":[9999999,20,40,60,100,140,180,250,350],"claims":[false,false,false,false,false,false,false,false,false]})",
                      R"({"types":["gold","gold","gold","gold","gold","gold","gold","gold","gold"],"values":[-10,20,40,60,100,140,180,250,350],"claims":[false,false,false,false,false,false,false,false,false]})",
                      R"({"types":["gold","gold","gold","gold","gold","gold","gold","gold","gold"],"values":["10",20,40,60,100,140,180,250,350],"claims":[false,false,false,false,false,false,false,false,false]})",
                      R"({"types":["gold","gold","gold","gold","gold","gold","gold","gold","gold"],"values":[10,20,40,60,100,140,180,250,350],"claims":[0,0,0,0,0,0,0,0,0]})",
                      R"({"types":["gold","gold","gold","gold","gold","gold","gold","gold","gold"],"values":[10,20,40,60,100,140,180,250,350]})"));

TEST_F(DailyGiftTest, GiftStoredAsANumberReadsAsBroken) {
  Profile(0);
  // The key exists but holds another type than text. It must take the same path as broken JSON and
  // end up as a text record again.
  kv.SetInt("daily_gift", 3);
  DailyGiftUI& ui = Popup();
  OpenAt(ui, Local(2021, 3, 8, 12, 0, 0));
  EXPECT_TRUE(log.Contains("daily_gift: not a JSON record"));
  EXPECT_EQ(kv.GetString("daily_gift", ""), kNewRecord);
}

class BrokenNextDaily : public DailyGiftTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenNextDaily, IsLoggedAndWaitsForTheNextMidnight) {
  UserProfile& p = Profile(0);
  kv.SetString("next_daily", GetParam());
  DailyGiftUI& ui = Popup();
  OpenAt(ui, Local(2021, 3, 8, 12, 0, 0));
  EXPECT_TRUE(log.Contains("next_daily"));
  // An unreadable date counts as not ready, so damaging the text can never bring a gift early; the
  // cost is a wait until the next midnight.
  EXPECT_FALSE(ui.hasClaim);
  ui.Claim();
  EXPECT_EQ(p.GetItem("seed"), 0);
  EXPECT_EQ(kv.GetString("next_daily", ""), "03/09/2021");
}

// The third text starts with today's date, which alone would be ready, but the time after it makes
// the whole text invalid.
INSTANTIATE_TEST_SUITE_P(Texts, BrokenNextDaily, ::testing::Values("13/45/2021", "", "03/08/2021 10:00:00", "tomorrow"));

struct ClockJump {
  const char* stored;  // next_daily as a claim left it
  const char* nextAfter;
  bool logged;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case by its stored date
// instead of dumping the struct's bytes.
void PrintTo(const ClockJump& c, std::ostream* out) { *out << c.stored; }

class ClockJumps : public DailyGiftTest, public ::testing::WithParamInterface<ClockJump> {};

// At 03/08/2021, after a claim made while the clock read the stored day minus one. A clock
// turned back a few days pays nothing early; one that had jumped years ahead at the claim
// used to hold the gift for those years.
TEST_P(ClockJumps, AGiftWaitsAWeekAtMostPastTomorrow) {
  const ClockJump& c = GetParam();
  UserProfile& p = Profile(5);
  kv.SetString("next_daily", c.stored);
  DailyGiftUI& ui = Popup();
  log.Clear();
  OpenAt(ui, Local(2021, 3, 8, 12, 0, 0));
  EXPECT_FALSE(ui.hasClaim);
  ui.Claim();
  EXPECT_EQ(p.GetItem("seed"), 5) << "nothing paid early, nothing taken";
  // A date within the limit is left exactly as stored; one beyond it is rewritten to tomorrow,
  // with one line logged.
  EXPECT_EQ(kv.GetString("next_daily", ""), c.nextAfter);
  EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u) << ::testing::PrintToString(log.lines());
  EXPECT_EQ(log.Contains("the clock jumped"), c.logged);
  OpenAt(ui, Local(2021, 3, 9, 0, 0, 1));
  // One second into the next day only the rewritten rows are ready. The kept dates, 03/10 and
  // 03/16, still hold the gift back.
  EXPECT_EQ(ui.hasClaim, std::string(c.nextAfter) == "03/09/2021");
}

// Tomorrow is 03/09, and a week past it is 03/16, the last date that is kept. 03/17 is one day
// over and falls back to 03/09.
INSTANTIATE_TEST_SUITE_P(Dates, ClockJumps,
                         ::testing::Values(ClockJump{"03/10/2021", "03/10/2021", false},
                                           ClockJump{"03/16/2021", "03/16/2021", false},
                                           ClockJump{"03/17/2021", "03/09/2021", true},
                                           ClockJump{"01/01/2099", "03/09/2021", true}));

}  // namespace

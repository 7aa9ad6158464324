/*
 * Drives a ProfileAssistant frame by frame on the headless platform and compares the profile it
 * holds in memory with what reaches the database. A test seeds the store, creates the component
 * and then steps once, because the stored profile is read in that first step. From then on page
 * events and item access lead to writes, which the store counts in saves. Reopening the store
 * shows what was really committed, since it closes the database and reads the file again.
 */
#include <gtest/gtest.h>

#include "board/game_utils.h"
#include "board/level.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "platform/headless/headless_platform.h"
#include "profile/item_counter.h"
#include "profile/profile_assistant.h"
#include "profile/profile_register.h"
#include "profile/user_profile_utils.h"
#include "profile_test_support.h"
#include "services/panel.h"
#include "services/ui_assistant.h"

namespace profile_test {
namespace {

class ProfileAssistantTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    RegisterProfile();
    // Static state outlives a test, so it is set back to 0 before the panels of this one exist.
    Panel::uiAnimation() = 0;
    engine::Object& ui = engine::Scene::Create("UI");
    uiAssistant_ = &ui.Add<UIAssistant>();
    for (const char* page : {"Map", "Store"}) uiAssistant_->pages.emplace_back().name = page;
    loading_ = &engine::Scene::Create("Loading", &ui);
    loading_->SetActive(false);
    loading_->Add<Panel>();
  }
  // The runtime shuts down first because the base destroys the store: anything that still runs
  // during shutdown finds it open.
  void TearDown() override {
    engine::Runtime::Shutdown();
    StoreTest::TearDown();
  }
  // Only adds the component; localProfile stays empty until the next hp.Step(), so StoreProfile
  // has to come before that step.
  ProfileAssistant& Create() {
    return engine::Scene::Create("Profile").Add<ProfileAssistant>();
  }
  // Writes a returning player's profile the way an earlier run would have.
  void StoreProfile(int level, const char* inventory) {
    store().SetInt("Profile_current_level", level);
    store().SetString("Profile_inventory", inventory);
    store().Save();
    // Takes the seeding commit out of the count, leaving only writes made by the code being
    // tested.
    store().saves = 0;
  }
  // The fallback "(none)" tells a missing key from an inventory stored as empty text.
  std::string Inventory() { return store().GetString("Profile_inventory", "(none)"); }

  platform::HeadlessPlatform hp;
  UIAssistant* uiAssistant_ = nullptr;
  engine::Object* loading_ = nullptr;
};

TEST_F(ProfileAssistantTest, ReadsOnItsFirstFrame) {
  StoreProfile(4, "seed:70");
  // A stale value, to show that creating the assistant resets this static count to 0.
  ProfileAssistant::adsShow() = 5;
  ProfileAssistant& assistant = Create();
  EXPECT_EQ(ProfileAssistant::main(), &assistant);
  EXPECT_EQ(ProfileAssistant::adsShow(), 0);
  EXPECT_FALSE(assistant.localProfile);
  hp.Step();
  ASSERT_TRUE(assistant.localProfile);
  EXPECT_EQ(assistant.localProfile->currentLevel, 4);
  EXPECT_EQ(assistant.localProfile->inventory.entries(), (std::vector<std::pair<std::string, int>>{{"seed", 70}}));
}

TEST_F(ProfileAssistantTest, EveryPageShownWritesButNotBeforeTheRead) {
  StoreProfile(4, "seed:70");
  ProfileAssistant& assistant = Create();
  // A write at this point would have no profile read from the store behind it and could replace
  // level 4 and the 70 seeds with defaults.
  UIAssistant::onShowPage().Invoke("Map");  // before the first frame: nothing read yet
  EXPECT_EQ(store().saves, 0);
  EXPECT_EQ(Inventory(), "seed:70");

  hp.Step();
  // The first frame may save by itself, so the page is measured against this baseline.
  int saves = store().saves;
  assistant.localProfile->currentLevel = 6;
  uiAssistant_->ShowPage("Store");
  EXPECT_EQ(store().saves, saves + 1);
  EXPECT_EQ(Reopen().GetInt("Profile_current_level", 0), 6);
}

TEST_F(ProfileAssistantTest, ItemReadsAndWritesSaveOneFrameLaterEachOnItsOwn) {
  StoreProfile(4, "seed:70");
  ProfileAssistant& assistant = Create();
  hp.Step();
  hp.Step();
  store().saves = 0;
  UserProfile& profile = *assistant.localProfile;

  EXPECT_EQ(profile["hand"], 0);  // absent and not a default booster: no save
  hp.Step();
  EXPECT_EQ(store().saves, 0);

  // One write and two reads follow, and each asks for its own save, which makes the three counted
  // below. The read of spoon also adds it to the inventory at 3.
  profile["seed"] = 90;
  EXPECT_EQ(profile["seed"], 90);
  EXPECT_EQ(profile["spoon"], 3);
  EXPECT_EQ(Inventory(), "seed:70") << "deferred to the next frame";
  hp.Step();
  EXPECT_EQ(store().saves, 3) << "requests are not merged";
  EXPECT_EQ(Inventory(), "seed:90;spoon:3");
  hp.Step();
  EXPECT_EQ(store().saves, 3);
}

TEST_F(ProfileAssistantTest, ClearDataLeavesOnlyAFreshProfile) {
  StoreProfile(8, "seed:500;hand:2");
  // Filler values: only the presence of these keys matters, as ClearData must remove them all.
  for (const char* key : {"daily_gift", "next_daily", "next_free_booster"}) store().SetString(key, "x");
  for (const char* key : {"CountGetFull", "CountGetReward", "DayCheckIn", "MuteSound", "MuteMusic", "Rated"})
    store().SetInt(key, 1);
  store().Save();
  ProfileAssistant& assistant = Create();
  hp.Step();
  int refreshed = 0;
  ItemCounter::refresh().Add(*loading_, [&] { ++refreshed; });

  assistant.ClearData();

  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(assistant.localProfile->currentLevel, 1);
  CountingStore& next = Reopen();
  std::vector<std::string> keys;
  for (const auto& [key, value] : next.Entries()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Profile_current_level", "Profile_inventory", "Profile_last_save",
                                            "Profile_name", "Profile_next_live_time", "Profile_score"}));
  // The old seed:500 and hand:2 are gone, and what remains is three boosters at 3.
  EXPECT_EQ(next.GetString("Profile_inventory", ""), "finger:3;shaker:3;spoon:3");
  EXPECT_EQ(next.GetInt("Profile_current_level", 0), 1);
  EXPECT_EQ(next.GetString("Profile_score", "?"), "");
}

TEST_F(ProfileAssistantTest, UnlockAllLevelsDropsUnsavedChanges) {
  StoreProfile(3, "seed:70");
  ProfileAssistant& assistant = Create();
  hp.Step();
  // Set on the inventory goes round the profile's indexer, so no save is requested. Finding 70
  // again afterwards shows that the unlock starts from the stored profile, not from the one in
  // memory.
  assistant.localProfile->inventory.Set("seed", 9999);  // in memory only, no save asked
  assistant.UnlockAllLevels();
  EXPECT_EQ(assistant.localProfile->currentLevel, 9999);
  EXPECT_EQ(*assistant.localProfile->inventory.Find("seed"), 70);
  EXPECT_EQ(Reopen().GetInt("Profile_current_level", 0), 9999);
}

TEST_F(ProfileAssistantTest, DisconnectionShowsAndHidesTheLoadingPanel) {
  ProfileAssistant& assistant = Create();
  hp.Step();
  engine::Log::Capture log;
  assistant.OnDisconnectionStarted();
  EXPECT_TRUE(log.Contains("Disconnection started"));
  EXPECT_EQ(GameUtils::waitingStatus(), "Disconnection...");
  // The waiting text changes within the call, while the panel is checked only after a frame has
  // run.
  hp.Step();
  EXPECT_TRUE(loading_->activeSelf());
  assistant.OnDisconnectionFinished();
  hp.Step();
  EXPECT_EQ(GameUtils::waitingStatus(), "");
  EXPECT_FALSE(loading_->activeSelf());
}

// A new player goes straight into level 1; a returning one does not.
class FirstRunTest : public ProfileAssistantTest {
 protected:
  void SetUp() override {
    ProfileAssistantTest::SetUp();
    for (int n = 1; n <= 2; ++n) {
      LevelProfile record;
      record.level = n;
      Level::Register(std::move(record));
    }
    // Records the level current at each selection; -1 marks a selection without one, so the
    // comparison fails instead of dereferencing null.
    Level::onLevelSelected() = [this] { started_.push_back(LevelProfile::main() ? LevelProfile::main()->level : -1); };
  }
  std::vector<int> started_;
};

TEST_F(FirstRunTest, EmptyStoreStartsLevelOne) {
  Create();
  hp.Run(3);
  EXPECT_EQ(started_, std::vector<int>{1});
}

TEST_F(FirstRunTest, ReturningPlayerStaysOnTheMap) {
  // Level 1 is also a new player's level, so only the stored data can tell the two apart.
  StoreProfile(1, "seed:5");
  Create();
  hp.Run(3);
  EXPECT_TRUE(started_.empty());
}

}  // namespace
}  // namespace profile_test

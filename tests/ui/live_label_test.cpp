/*
 * Checks labels that fill a format string with values read live from the game. The text takes two
 * steps: GetWord turns each key into a string from the session, level, profile, shop or scene, and
 * Format puts those strings into the numbered placeholders. Tests check the steps apart and then
 * together through a real label. A label writes its text when switched on, and again at its own
 * interval if it has one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blockers/block.h"
#include "blockers/chest.h"
#include "blockers/jelly.h"
#include "blockers/weed.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "board/cell.h"
#include "board/game_utils.h"
#include "board/level_profile.h"
#include "boosters/booster_button.h"
#include "engine/memory_store.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/gameplay_setup.h"
#include "platform/headless/headless_platform.h"
#include "profile/profile_assistant.h"
#include "profile/store_assistant.h"
#include "session/session_assistant.h"
#include "ui/live_label.h"

namespace {

// A format, its arguments in placeholder order and the text they should give.
struct FormatCase {
  const char* format;
  std::vector<std::string> args;
  const char* expected;
};

class LiveLabelFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LiveLabelFormat, FillsPositionalPlaceholders) {
  EXPECT_EQ(LiveLabel::Format(GetParam().format, GetParam().args), GetParam().expected);
}

// A placeholder with no argument becomes empty, as in "x and ". What follows a colon inside the
// braces is ignored, so {0:D2} with 5 gives 5 and not 05. Doubled braces give single ones, and
// braces that hold no number are kept as they stand.
INSTANTIATE_TEST_SUITE_P(Formats, LiveLabelFormat,
                         ::testing::Values(FormatCase{"Moves: {0}", {"12"}, "Moves: 12"},
                                           FormatCase{"{1} of {0}", {"3", "1"}, "1 of 3"},
                                           FormatCase{"{0}{0}", {"ab"}, "abab"},
                                           FormatCase{"{{0}} is {0}", {"x"}, "{0} is x"},
                                           FormatCase{"{0} and {1}", {"x"}, "x and "},
                                           FormatCase{"{0:D2}!", {"5"}, "5!"},
                                           FormatCase{"{x} { }}", {}, "{x} { }"}));

class LiveLabelTest : public ::testing::Test {
 protected:
  // The store is made current before the profile component is added, and the closing frame lets
  // the components start, so that localProfile can be used by the tests.
  void SetUp() override {
    RegisterGameplay();
    engine::KeyValueStore::SetCurrent(&store);
    level.level = 7;
    level.firstStarScore = 150;
    level.secondStarScore = 300;
    level.thirdStarScore = 450;
    level.targetSugarDropsCount = 6;
    level.target = FieldTarget::None;
    LevelProfile::main() = &level;
    session = &engine::Scene::Create("SessionAssistant").Add<SessionAssistant>();
    engine::Scene::Create("ProfileAssistant").Add<ProfileAssistant>();
    auto& shop = engine::Scene::Create("StoreAssistant").Add<StoreAssistant>();
    shop.items = {{"Finger", "finger", "Two crossing line blasts"}};
    hp.Step();
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
  }
  // Builds a label that is off until its format, keys and delay are set, because the first text is
  // written on activation. A delay of 0 means no timed refresh.
  LiveLabel& Label(std::string format, std::vector<std::string> keys, float delay = 0) {
    engine::Object& o = engine::Scene::Create("Label");
    o.SetActive(false);
    o.Add<engine::Text>();
    auto& label = o.Add<LiveLabel>();
    label.text = std::move(format);
    label.keys = std::move(keys);
    label.updateDelay = delay;
    o.SetActive(true);
    return label;
  }
  const std::string& Shown(LiveLabel& label) { return label.label->text; }

  engine::MemoryStore store;
  LevelProfile level;
  SessionAssistant* session = nullptr;
  platform::HeadlessPlatform hp;
};

// Sets each source to a value of its own and checks every key against it. BlockCount is 2 because
// the inactive third block is not counted, while BlockCountTotal comes from the session.
// WeedGoldTotal is 3 for the three Cell objects in the scene. Time is rounded up to whole seconds,
// so 59.01 shows as 1:00, and the collection count of -1 shows as 0.
TEST_F(LiveLabelTest, EveryWordReadsItsLiveValue) {
  session->state.score = 1234;
  session->state.blockCountTotal = 5;
  session->state.targetSugarDropsCount = 4;
  session->state.movesCount = 12;
  session->state.timeLeft = 59.01f;
  session->state.countOfEachTargetCount = {2, -1, 0, 4, 0, 0};
  // BestScore is looked up for the current level, which the fixture sets to 7.
  ProfileAssistant::main()->localProfile->SetScore(7, 900);
  GameUtils::waitingStatus() = "Disconnection...";
  BoosterButton::boosterSelectedId() = "finger";
  for (int i = 0; i < 2; ++i) engine::Scene::Create("Block").Add<Block>();
  engine::Scene::Create("Jelly").Add<Jelly>();
  engine::Scene::Create("Weed").Add<Weed>();
  engine::Scene::Create("Wood").Add<WoodBlock>();
  engine::Scene::Create("Gold").Add<WeedGold>();
  for (int i = 0; i < 3; ++i) engine::Scene::Create("Cell").Add<Cell>();
  engine::Scene::Create("Chest").Add<Chest>().chipId = 0;
  engine::Scene::Create("Chest").Add<Chest>().chipId = 3;
  engine::Scene::Create("Hidden").Add<Block>().object().SetActive(false);

  const std::vector<std::pair<const char*, const char*>> words{
      {"CurrentLevel", "7"},       {"CurrentScore", "1234"},
      {"FirstStarScore", "150"},   {"SecondStarScore", "300"},
      {"ThirdStarScore", "450"},   {"BestScore", "900"},
      {"BlockCount", "2"},         {"BlockCountTotal", "5"},
      {"JellyCount", "1"},         {"WeedCount", "1"},
      {"WoodCount", "1"},          {"WeedGoldCount", "1"},
      {"WeedGoldTotal", "3"},      {"SugarCount", "4"},
      {"SugarCountTotal", "6"},    {"ChestCount", "1"},
      {"CurrentMoves", "12"},      {"CurrentTime", "1:00"},
      {"WaitingStatus", "Disconnection..."},
      {"TargetModeName", "Target Score"},
      {"BoosterSelectedName", "Finger"},
      {"BoosterSelectedPackDescription", "Two crossing line blasts"},
      {"ColorCollections", "2,0,0,4,0,0"},
  };
  // Each key is checked twice: straight from GetWord, then through a label. The brackets make
  // stray or missing text easy to see.
  for (const auto& [key, expected] : words) {
    EXPECT_EQ(LiveLabel::GetWord(key), expected) << key;
    EXPECT_EQ(Shown(Label("[{0}]", {key})), std::string("[") + expected + "]") << key;
  }
}

TEST_F(LiveLabelTest, UnknownKeysAndAbsentSourcesGiveEmptyText) {
  EXPECT_EQ(Shown(Label("Moves: {0}{1}", {"CurrentMoves", "NoSuchWord"})), "Moves: 0");
  BoosterButton::boosterSelectedId() = "nothing";
  EXPECT_EQ(LiveLabel::GetWord("BoosterSelectedName"), "");
  // BestScore goes empty as well although the profile is still there, since without a level there
  // is no number to look it up by.
  engine::Scene::Destroy(session->object());
  LevelProfile::main() = nullptr;
  hp.Step();
  EXPECT_EQ(LiveLabel::GetWord("CurrentMoves"), "");
  EXPECT_EQ(LiveLabel::GetWord("CurrentLevel"), "");
  EXPECT_EQ(LiveLabel::GetWord("BestScore"), "");
}

// At 60 frames a second the loop covers one second, so a 0.5 interval gives two refreshes. With
// time slowed to a tenth only 0.1 seconds of scaled time pass, so a label using that clock would
// not refresh at all. The move count rises on each frame, so a refresh shows up as a new text.
TEST_F(LiveLabelTest, RefreshesOnActivationAndAtItsIntervalOfUnscaledTime) {
  LiveLabel& still = Label("{0}", {"CurrentMoves"});
  LiveLabel& timed = Label("{0}", {"CurrentMoves"}, 0.5f);
  engine::Time::SetTimeScale(0.1f);
  std::vector<std::string> seen{Shown(timed)};
  for (int frame = 0; frame < 60; ++frame) {  // one second of unscaled time
    ++session->state.movesCount;
    hp.Step();
    if (Shown(timed) != seen.back()) seen.push_back(Shown(timed));
  }
  EXPECT_EQ(seen.size(), 3u) << "the first text and two refreshes";
  // Without a delay the label keeps the text from its activation, and takes up the 60 moves once
  // it is switched on again.
  EXPECT_EQ(Shown(still), "0");
  still.object().SetActive(false);
  still.object().SetActive(true);
  EXPECT_EQ(Shown(still), "60");
}

}  // namespace

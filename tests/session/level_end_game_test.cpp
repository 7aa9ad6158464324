// The end of a level in the game scene, through its pages and their buttons as the player
// (and the headless player) presses them: the offer when the moves run out, and the win.
#include <gtest/gtest.h>

#include <string>

#include "board/level.h"
#include "board/level_profile.h"
#include "engine/ads.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "game/gameplay_setup.h"
#include "platform/headless/headless_platform.h"
#include "profile/profile_assistant.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "session/animation_assistant.h"
#include "session/session_assistant.h"

namespace {

class LevelEndGameTest : public ::testing::Test {
 protected:
  // The game's level number of the test; a time level for the clock's offer.
  virtual int LevelNumber() const { return 1; }

  void SetUp() override {
    RegisterGameplay();
    engine::KeyValueStore::SetCurrent(&store);
    // A player who has come this far; a new one would be taken straight into level 1.
    if (LevelNumber() > 1) store.SetInt("Profile_current_level", LevelNumber());
    engine::Random::Seed(1);
    ASSERT_TRUE(Level::LoadPack(Level::PackPath()));
    ASSERT_TRUE(engine::Scene::LoadNow("Game"));
    ASSERT_TRUE(hp.RunUntil([] { return Page() == "LevelList"; }, 600));
    ASSERT_TRUE(hp.RunUntil([] { return Quiet(); }, 600));
    Level::LoadLevel(LevelNumber());
    ASSERT_EQ(LevelProfile::main()->level, LevelNumber());
    ASSERT_TRUE(hp.RunUntil([] { return Page() == "TargetPanel" && Quiet(); }, 900));
    ASSERT_TRUE(hp.RunUntil([] { return SessionAssistant::main()->state.CanIWait(); }, 900));
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
  }

  static std::string Page() { return UIAssistant::main() ? UIAssistant::main()->currentPage : ""; }
  static bool Quiet() { return Panel::uiAnimation() == 0; }
  // Waits for the page and its clip, as a player waits to see it before pressing.
  bool Shown(const std::string& page, int seconds) {
    return hp.RunUntil([&page] { return Page() == page && Quiet(); }, seconds * 60);
  }
  static engine::Button* ButtonNamed(const std::string& name) {
    engine::Object* o = engine::Scene::Find(name);
    return o ? o->Get<engine::Button>() : nullptr;
  }
  static UserProfile& Profile() { return *ProfileAssistant::main()->localProfile; }

  engine::MemoryStore store;
  platform::HeadlessPlatform hp;
};

TEST_F(LevelEndGameTest, OutOfMovesTheOfferSellsMovesForSeedsAndDecliningLoses) {
  SessionAssistant& session = *SessionAssistant::main();
  Profile().SetItem("seed", 100);
  session.state.movesCount = 0;
  ASSERT_TRUE(hp.RunUntil([] { return Page() == "NoMoreMoves"; }, 300));
  ASSERT_FALSE(Quiet()) << "the offer is still coming in";
  engine::Button* more = ButtonNamed("MoreMovesButton");
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(ButtonNamed("MoreTimeButton"), nullptr) << "a moves level shows no offer of time";
  EXPECT_EQ(engine::Scene::Find("MoreMovesButton/Label")->Get<engine::Text>()->text, "+5 moves for 60 seeds");

  more->Press();
  EXPECT_EQ(session.state.movesCount, 5) << "bought and given in one press";
  EXPECT_EQ(Profile().GetItem("seed"), 40);
  ASSERT_TRUE(Shown("Field", 2)) << "a press while the page came in still leads back";
  hp.Run(120);
  EXPECT_TRUE(session.state.isPlaying);
  EXPECT_EQ(Page(), "Field") << "play goes on";

  session.state.movesCount = 0;
  ASSERT_TRUE(Shown("NoMoreMoves", 5));
  more->Press();  // 40 seeds do not pay for 60
  EXPECT_EQ(session.state.movesCount, 0);
  EXPECT_EQ(Profile().GetItem("seed"), 40);
  ASSERT_TRUE(Shown("Store", 2)) << "short of seeds, the store";
  ButtonNamed("CloseButton")->Press();
  ASSERT_TRUE(Shown("NoMoreMoves", 2)) << "and back to the offer";
  EXPECT_TRUE(session.state.wait) << "the level waits";
  engine::Button* no = ButtonNamed("NoThanksButton");
  ASSERT_NE(no, nullptr);
  no->Press();
  ASSERT_TRUE(Shown("YouLose", 10));
  EXPECT_FALSE(session.state.isPlaying);
  EXPECT_FALSE(session.state.reachedTheTarget);
}

TEST_F(LevelEndGameTest, AnOfferLeftForTheBareBoardComesBack) {
  SessionAssistant::main()->state.movesCount = 0;
  ASSERT_TRUE(Shown("NoMoreMoves", 5));
  UIAssistant::main()->ShowPage("Store");
  ASSERT_TRUE(Shown("Store", 2));
  UIAssistant::main()->ShowPage("Field");  // a way back that skips the offer
  ASSERT_TRUE(Shown("NoMoreMoves", 3));
  EXPECT_TRUE(SessionAssistant::main()->state.wait);
}

TEST_F(LevelEndGameTest, AWinBurnsTheMovesLeftRecordsTheLevelAndOffersTheNext) {
  SessionAssistant& session = *SessionAssistant::main();
  ASSERT_EQ(Profile().currentLevel, 1);
  session.state.score = LevelProfile::main()->thirdStarScore;
  ASSERT_TRUE(Shown("YouWin", 90));
  EXPECT_FALSE(session.state.isPlaying);
  EXPECT_TRUE(session.state.reachedTheTarget);
  EXPECT_EQ(session.state.movesCount, 0) << "every move left became a bomb";
  EXPECT_GT(session.state.score, LevelProfile::main()->thirdStarScore) << "and the bombs scored";
  EXPECT_EQ(Profile().currentLevel, 2);
  EXPECT_EQ(Profile().GetScore(1), session.state.score);
  EXPECT_EQ(store.GetInt("Profile_current_level", 0), 2) << "written to the device";

  engine::Button* next = ButtonNamed("NextButton");
  ASSERT_NE(next, nullptr);
  next->Press();
  ASSERT_TRUE(hp.RunUntil([] { return LevelProfile::main()->level == 2 && SessionAssistant::main()->state.isPlaying; }, 600));
}

class TimeLevelEndGameTest : public LevelEndGameTest {
 protected:
  // SetUp also stores this number as the level the player has reached, as it is above 1.
  int LevelNumber() const override { return 4; }
};

TEST_F(TimeLevelEndGameTest, OutOfTimeTheOfferSellsFifteenSecondsForSeeds) {
  SessionAssistant& session = *SessionAssistant::main();
  ASSERT_EQ(LevelProfile::main()->limitation, Limitation::Time);
  Profile().SetItem("seed", 60);
  session.state.timeLeft = 1;
  ASSERT_TRUE(Shown("NoMoreMoves", 5));
  engine::Button* time = ButtonNamed("MoreTimeButton");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(ButtonNamed("MoreMovesButton"), nullptr) << "a time level shows no offer of moves";

  time->Press();
  EXPECT_EQ(session.state.timeLeft, 15);
  EXPECT_EQ(Profile().GetItem("seed"), 0);
  ASSERT_TRUE(Shown("Field", 2));
  hp.Run(180);
  EXPECT_TRUE(session.state.isPlaying);
  EXPECT_LT(session.state.timeLeft, 15) << "the clock runs again";
}

// The seeds a rewarded video pays buy the offer on the spot.
class OfferWithVideosTest : public LevelEndGameTest {
 protected:
  engine::ScriptedAds ads;  // the game's advertising service while the test lives
};

TEST_F(OfferWithVideosTest, ShortOfSeedsAVideoOnTheOfferPaysForMoreMoves) {
  SessionAssistant& session = *SessionAssistant::main();
  Profile().SetItem("seed", 0);
  session.state.movesCount = 0;
  ASSERT_TRUE(Shown("NoMoreMoves", 5));
  engine::Button* video = ButtonNamed("VideoButton");
  ASSERT_NE(video, nullptr);
  ASSERT_TRUE(ads.IsLoaded(engine::AdFormat::Rewarded));
  video->Press();
  ads.FinishShow(engine::AdFormat::Rewarded);
  EXPECT_EQ(Profile().GetItem("seed"), 60);
  EXPECT_EQ(Page(), "NoMoreMoves") << "still on the offer";
  ButtonNamed("MoreMovesButton")->Press();
  EXPECT_EQ(session.state.movesCount, 5);
  EXPECT_EQ(Profile().GetItem("seed"), 0);
  ASSERT_TRUE(Shown("Field", 2));
}

}  // namespace

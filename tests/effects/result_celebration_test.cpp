// The result page of a win: the score counts up, the earned stars pop one at a time as the
// count passes each one's score, three stars throw confetti, and at the end the page is as
// it is without any of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/level_profile.h"
#include "effects/result_celebration.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/templates.h"
#include "game/gameplay_setup.h"
#include "platform/headless/headless_platform.h"
#include "session/session_assistant.h"
#include "ui/live_label.h"

namespace {

class ResultCelebrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplay();
    engine::Screen::SetSize(720, 1280);
    level.firstStarScore = 1000;
    level.secondStarScore = 2000;
    level.thirdStarScore = 3000;
    LevelProfile::main() = &level;
    engine::Scene::Create("Session").Add<SessionAssistant>();
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
  }
  // Opens the win page on a score of `score`.
  ResultCelebration& Open(int score) {
    SessionAssistant::main()->state.score = score;
    auto made = engine::Templates::Instantiate("YouWin");
    EXPECT_TRUE(made) << made.error();
    page = *made;
    return *page->Get<ResultCelebration>();
  }
  float StarScale(int i) const {
    return page->transform.Find("Stars/Star" + std::to_string(i + 1))->transform.localScale.x;
  }

  LevelProfile level;
  platform::HeadlessPlatform hp;
  engine::Object* page = nullptr;
};

TEST_F(ResultCelebrationTest, StarsPopInTurnAsTheCountPassesThemThenThreeStarsThrowConfetti) {
  ResultCelebration& win = Open(4000);
  const engine::Text* score = page->transform.Find("Score")->Get<engine::Text>();
  hp.Step();
  ASSERT_TRUE(win.playing());
  std::vector<int> popped(3, -1);  // the frame each star began to show
  int confettiFrame = -1;
  for (int frame = 0; frame < 240; ++frame) {
    for (int i = 0; i < 3; ++i)
      if (popped[static_cast<size_t>(i)] < 0 && StarScale(i) > 0) popped[static_cast<size_t>(i)] = frame;
    if (confettiFrame < 0 && win.confetti->pieceCount() > 0) confettiFrame = frame;
    if (frame == 20) {
      EXPECT_LT(std::stoi(score->text.substr(6)), 4000) << "the score still counts";
    }
    hp.Step();
  }
  ASSERT_GE(popped[0], 0);
  EXPECT_LT(popped[0], popped[1]);
  EXPECT_LT(popped[1], popped[2]);
  EXPECT_GE(popped[1] - popped[0], 20) << "at least starGap apart";
  EXPECT_GT(confettiFrame, popped[2]) << "confetti once the third star is in";
  EXPECT_FALSE(win.playing());
  EXPECT_EQ(score->text, "Score 4000");
  EXPECT_TRUE(score->Get<LiveLabel>()->enabled()) << "the label keeps the score again";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(StarScale(i), 1);
}

TEST_F(ResultCelebrationTest, UnearnedStarsStayAndOneOrTwoStarsThrowNoConfetti) {
  ResultCelebration& win = Open(1500);
  hp.Run(240);
  EXPECT_EQ(ResultCelebration::Earned(), 1);
  EXPECT_EQ(win.confetti->pieceCount(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(StarScale(i), 1);
}

TEST_F(ResultCelebrationTest, AStarPopsWhenTheCountReachesItsScore) {
  ResultCelebration& win = Open(4000);
  // The count eases out: half the score is reached well before half the count's time.
  EXPECT_LT(win.CountReaches(0.5f), win.countTime / 2);
  EXPECT_FLOAT_EQ(win.CountReaches(1), win.countTime);
  EXPECT_FLOAT_EQ(win.CountReaches(0), 0);
  EXPECT_EQ(ResultCelebration::PopScale(0, 0.35f), 0);
  EXPECT_GT(ResultCelebration::PopScale(0.2f, 0.35f), 1) << "it overshoots";
  EXPECT_FLOAT_EQ(ResultCelebration::PopScale(0.35f, 0.35f), 1);
}

TEST_F(ResultCelebrationTest, WhileFramesAreNotDrawnThePageShowsItsEndAtOnce) {
  engine::SetRenderingEnabled(false);
  ResultCelebration& win = Open(4000);
  hp.Step();
  EXPECT_FALSE(win.playing());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(StarScale(i), 1);
  EXPECT_EQ(win.confetti->pieceCount(), 0);
}

}  // namespace

// A reached goal is a win whatever the player presses next: the level, its score and so its
// stars are the profile's from the moment the goal is met; the bombs and the result page
// after it are decoration. Played through chipfall-sim on scenarios.json level 2, whose first
// match meets the goal with all three stars (30 points).
#include <gtest/gtest.h>

#include <string>

#include "engine/json.h"
#include "support/run_program.h"

namespace {

TEST(WinAtGoal, LeavingForTheMapDuringTheShowKeepsTheWin) {
  // The goal is seen within 0.3 s of the match; the moves left go off for seconds after. The
  // player leaves through the pause page and its confirmation.
  const test_support::ProgramRun run = test_support::RunProgram(
      {CHIPFALL_SIM, "--pack", std::string(CHIPFALL_TEST_DATA) + "/scenarios.json", "--level", "2", "--seed", "1",
       "--script", "-"},
      R"({"actions": [{"auto": "best", "moves": 1}, {"wait": 1}, {"press": "PauseButton"}, {"wait": 1},)"
      R"( {"press": "MapButton"}, {"wait": 1}, {"press": "LeaveButton"}, {"wait": 3}]})");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& out = run.out;
  const auto play = nlohmann::json::parse(out, nullptr, false);
  ASSERT_FALSE(play.is_discarded()) << out;
  ASSERT_EQ(play["pages"].back(), "LevelList") << "the player left before the result page";
  EXPECT_EQ(play["outcome"], "playing");
  EXPECT_EQ(play["store"]["Profile_current_level"], 3) << "the next level is open";
  EXPECT_EQ(play["store"]["Profile_score"], "2:30") << "the score of the goal's moment, three stars";
}

}  // namespace

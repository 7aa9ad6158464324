// Each blocker goal is won through the headless player on a small authored level
// (data/blocker_goals.json, one level per goal): the goal watcher sees the last blocker of
// its kind go, the moves left become bombs, and the level ends in a win.
#include <gtest/gtest.h>

#include <string>

#include "engine/json.h"
#include "support/run_program.h"

namespace {

struct GoalCase {
  int level;
  const char* goal;
  int seed;
};

class BlockerGoalTest : public ::testing::TestWithParam<GoalCase> {};

TEST_P(BlockerGoalTest, IsWonByTheBestMovePlayer) {
  const GoalCase& c = GetParam();
  const std::string data = CHIPFALL_TEST_DATA;
  const test_support::ProgramRun run = test_support::RunProgram(
      {CHIPFALL_SIM, "--pack", data + "/blocker_goals.json", "--level", std::to_string(c.level), "--seed",
       std::to_string(c.seed), "--script", "-"},
      R"({"actions": [{"auto": "best", "moves": 100}]})");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto result = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_FALSE(result.is_discarded()) << run.out;
  EXPECT_EQ(result["outcome"], "win") << c.goal;
  EXPECT_GT(result["stars"].get<int>(), 0) << c.goal;
  // Nothing of the goal's kind is left on the board.
  const std::string kind = c.goal;
  for (const auto& row : result["board"]["rows"])
    for (const auto& cell : row) {
      if (cell.is_null()) continue;
      if (kind == "Jelly") {
        EXPECT_EQ(cell["jelly"], 0);
      } else if (kind == "Wood") {
        EXPECT_EQ(cell["wood"], 0);
      } else if (kind == "Gold") {
        EXPECT_EQ(cell["gold"], true);
      } else {
        EXPECT_NE(cell["block"], kind);
      }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBlockerGoal, BlockerGoalTest,
                         ::testing::Values(GoalCase{1, "Jelly", 1}, GoalCase{2, "Block", 1}, GoalCase{3, "Wood", 1},
                                           GoalCase{4, "Gold", 2}, GoalCase{5, "Weed", 1}, GoalCase{6, "Chest", 1}),
                         [](const auto& param) { return std::string(param.param.goal); });

}  // namespace

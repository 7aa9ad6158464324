// The last cascade of a level may reach the goal just as the moves run out and the offer of
// more opens. Shipped level 7 (sugar) does so on these seeds with the best-move player who
// declines every offer; the level must end in a win, not wait on an offer nobody can answer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/json.h"

namespace {

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

class LateGoalTest : public ::testing::TestWithParam<int> {};

TEST_P(LateGoalTest, TheGoalReachedAsTheOfferOpensWins) {
  // One file per case: ctest runs the cases side by side.
  const std::string script = testing::TempDir() + "/late_goal_" + std::to_string(GetParam()) + ".json";
  if (FILE* f = fopen(script.c_str(), "w")) {
    fputs(R"({"actions": [{"auto": "best", "moves": 1000, "decline": true}]})", f);
    fclose(f);
  }
  const std::string out = RunCommand(std::string(CHIPFALL_SIM) + " --level 7 --seed " + std::to_string(GetParam()) +
                                     " --script " + script);
  const auto result = nlohmann::json::parse(out, nullptr, false);
  ASSERT_FALSE(result.is_discarded()) << out;
  EXPECT_EQ(result["outcome"], "win");
  EXPECT_EQ(result["pages"].back(), "YouWin");
}

INSTANTIATE_TEST_SUITE_P(ShippedLevel7, LateGoalTest, ::testing::Values(210, 355, 528));

}  // namespace

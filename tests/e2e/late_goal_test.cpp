// The last cascade of a level may reach the goal just as the moves run out and the offer of
// more opens. Shipped level 7 (sugar) does so on these seeds with the best-move player who
// declines every offer; the level must end in a win, not wait on an offer nobody can answer.
#include <gtest/gtest.h>

#include <string>

#include "engine/json.h"
#include "support/run_program.h"

namespace {

class LateGoalTest : public ::testing::TestWithParam<int> {};

TEST_P(LateGoalTest, TheGoalReachedAsTheOfferOpensWins) {
  const test_support::ProgramRun run =
      test_support::RunProgram({CHIPFALL_SIM, "--level", "7", "--seed", std::to_string(GetParam()), "--script", "-"},
                               R"({"actions": [{"auto": "best", "moves": 1000, "decline": true}]})");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto result = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_FALSE(result.is_discarded()) << run.out;
  EXPECT_EQ(result["outcome"], "win");
  EXPECT_EQ(result["pages"].back(), "YouWin");
}

INSTANTIATE_TEST_SUITE_P(ShippedLevel7, LateGoalTest, ::testing::Values(210, 355, 528));

}  // namespace

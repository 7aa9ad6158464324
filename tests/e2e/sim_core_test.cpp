// The play core as a bot uses it: one process, one pack, many plays, each as if it were the
// first. (The program itself is tested in sim_cli_test.cpp.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "sim_json.h"
#include "sim_play.h"
#include "sim_script.h"
#include "support/run_program.h"

namespace {

// Calls the play core inside the test process and compares the result text between plays, and once
// with what the separate program prints. The pack must be loaded first, which SetUp does; a play
// then goes from ParseScript through Play to ToJson. Anything an earlier play left behind in the
// process would show as changed text.
const std::string kPack = std::string(CHIPFALL_TEST_DATA) + "/scenarios.json";

// Uses EXPECT because ASSERT returns void and cannot stand in a function with a result; a failed
// play gives an empty text.
std::string Plays(int level, uint64_t seed, const std::string& script) {
  sim::PlayOptions options;
  options.level = level;
  options.seed = seed;
  auto actions = sim::ParseScript(script, "script");
  EXPECT_TRUE(actions.ok()) << actions.error();
  if (actions) options.actions = *actions;
  engine::Result<sim::PlayResult> result = sim::Play(options);
  EXPECT_TRUE(result.ok()) << result.error();
  return result ? sim::ToJson(*result) : std::string();
}

// What the program prints for the same play, without its newline.
std::string ProgramPrints(int level, uint64_t seed, const std::string& script) {
  test_support::ProgramRun run = test_support::RunProgram(
      {CHIPFALL_SIM, "--pack", kPack, "--level", std::to_string(level), "--seed", std::to_string(seed), "--script", "-"},
      script);
  EXPECT_EQ(run.status, 0) << run.err;
  // The program ends its output with a line break that ToJson does not add.
  if (!run.out.empty() && run.out.back() == '\n') run.out.pop_back();
  return run.out;
}

class SimCore : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so no play starts without its pack.
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    ASSERT_TRUE(sim::LoadPack(kPack).ok());
  }
};

TEST_F(SimCore, APlayAfterOtherPlaysIsTheSameAsTheProgramsOnlyPlay) {
  const std::string script = R"({"actions": [{"auto": "random", "moves": 3}]})";
  const std::string first = Plays(2, 5, script);
  ASSERT_FALSE(first.empty());
  // These results are dropped, but the checks inside Plays still apply.
  Plays(1, 9, R"({"actions": [{"swap": [2, 0, "Top"]}, {"swap": [3, 3, "Right"]}]})");
  Plays(3, 5, R"({"actions": [{"auto": "best", "moves": 2}]})");
  EXPECT_EQ(Plays(2, 5, script), first);
  EXPECT_EQ(ProgramPrints(2, 5, script), first);
}

TEST_F(SimCore, ALevelOutsideThePackOrACellOffTheBoardPlaysNothing) {
  sim::PlayOptions options;
  // The pack ends at level 5, so 6 is the first number outside it.
  options.level = 6;
  EXPECT_EQ(sim::Play(options).error(), "level 6 is not in the pack");
  options.level = 1;
  sim::Action swap;
  swap.kind = sim::ActionKind::Swap;
  // The board is 4 high, so y runs from 0 to 3. The action is built without ParseScript, so Play
  // itself has to refuse it.
  swap.y = 4;
  swap.side = Side::Top;
  options.actions = {swap};
  EXPECT_NE(sim::Play(options).error().find("(0, 4) is outside the 5 x 4 board"), std::string::npos);
}

}  // namespace

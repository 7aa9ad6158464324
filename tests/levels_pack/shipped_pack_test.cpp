// The shipped level pack as a player meets it: large enough, every goal and limit in it, and
// the first levels winnable by the automatic player. The seeds are ones on which the best-move
// player was measured to win; a change to the pack or the rules that loses one of these
// levels shows here first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

#include "board/level_pack.h"
#include "sim_play.h"
#include "sim_script.h"

namespace {

const std::string kPack = std::string(CHIPFALL_CONTENT_DIR) + "/levels/levels.json";

TEST(ShippedPack, HoldsSixtyLevelsWithEveryGoalAndBothLimits) {
  LevelPack pack = LoadLevelPack(kPack);
  ASSERT_TRUE(pack.ok()) << pack.lines.front().Text();
  EXPECT_GE(pack.levels.size(), 60u);
  std::set<FieldTarget> goals;
  std::set<Limitation> limits;
  for (const LevelProfile& level : pack.levels) {
    goals.insert(level.target);
    limits.insert(level.limitation);
  }
  EXPECT_EQ(goals.size(), FieldTargetNames().size());
  EXPECT_EQ(limits.size(), LimitationNames().size());
}

struct Win {
  int level;
  uint64_t seed;
};

class FirstLevels : public ::testing::TestWithParam<Win> {
 protected:
  static void SetUpTestSuite() {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

TEST_P(FirstLevels, AreWonByTheBestMovePlayer) {
  ASSERT_TRUE(sim::LoadPack(kPack).ok());
  auto script = sim::ParseScript(R"({"actions": [{"auto": "best", "moves": 200, "decline": true}]})", "script");
  ASSERT_TRUE(script.ok()) << script.error();
  sim::PlayOptions options;
  options.level = GetParam().level;
  options.seed = GetParam().seed;
  options.actions = *script;
  engine::Result<sim::PlayResult> result = sim::Play(options);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result->outcome, sim::Outcome::Win)
      << "level " << options.level << ", seed " << options.seed << ": score " << result->score << " after "
      << result->movesMade << " moves";
}

INSTANTIATE_TEST_SUITE_P(Measured, FirstLevels,
                         ::testing::Values(Win{1, 5}, Win{2, 14}, Win{3, 18}, Win{4, 12}, Win{5, 18}, Win{6, 17},
                                           Win{7, 4}, Win{8, 10}, Win{9, 17}, Win{10, 1}),
                         [](const ::testing::TestParamInfo<Win>& p) {
                           return "Level" + std::to_string(p.param.level);
                         });

}  // namespace

// Two games in one thread: two worlds, each playing a level of the frozen pack with the
// stored script and seed, stepped in turns frame by frame on one thread, give exactly the
// chipfall-sim output each gives alone (data/golden_plays.json). Whatever one world's play
// touched of the other's (a scene, a handle, a service, a random draw, a clock) would show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/json.h"
#include "engine/world.h"
#include "sim_json.h"
#include "sim_play.h"
#include "sim_script.h"
#include "support/turns.h"

namespace {

using Json = nlohmann::ordered_json;

const std::string kPack = std::string(CHIPFALL_TEST_DATA) + "/golden_pack.json";
const std::string kPlays = std::string(CHIPFALL_TEST_DATA) + "/golden_plays.json";

Json StoredPlays() {
  std::ifstream in(kPlays);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str(), nullptr, false);
}

// One play in its own world that hands the thread to the other after every frame.
struct TurnPlay {
  const Json& play;
  engine::World world;
  std::optional<engine::World::Use> use;
  Json output;
  long frames = 0;

  void Run(support::Turns& turns) {
    use.emplace(world);
    ASSERT_TRUE(sim::LoadPack(kPack).ok());
    sim::PlayOptions options;
    options.level = play.at("level").get<int>();
    options.seed = play.at("seed").get<uint64_t>();
    auto actions = sim::ParseScript(play.at("script").dump(), "golden script");
    ASSERT_TRUE(actions.ok()) << actions.error();
    options.actions = *actions;
    options.afterFrame = [&] {
      ++frames;
      use.reset();  // the other play's world is put in use by the other play
      turns.Pass();
      use.emplace(world);
    };
    engine::Result<sim::PlayResult> result = sim::Play(options);
    ASSERT_TRUE(result.ok()) << result.error();
    output = Json::parse(sim::ToJson(*result));
    use.reset();
  }
};

TEST(TwoWorlds, SteppedInTurnsOnOneThreadEachPlaysAsItDoesAlone) {
  setenv("TZ", "UTC", 1);
  tzset();
  const Json plays = StoredPlays();
  ASSERT_TRUE(plays.is_array() && plays.size() >= 2) << kPlays;
  // A moves level beside another, and a short play beside a long one.
  for (auto [a, b] : {std::pair<size_t, size_t>{0, 1}, {2, plays.size() - 1}}) {
    SCOPED_TRACE("plays " + std::to_string(a) + " and " + std::to_string(b));
    TurnPlay first{plays[a], {}, {}, {}, 0}, second{plays[b], {}, {}, {}, 0};
    support::Turns turns;
    turns.Run([&] { first.Run(turns); }, [&] { second.Run(turns); });
    EXPECT_GT(turns.handovers(), 100);  // they really ran frame by frame in turns
    EXPECT_EQ(first.output, plays[a].at("output"));
    EXPECT_EQ(second.output, plays[b].at("output"));
    EXPECT_EQ(first.frames, plays[a].at("output").at("frames").get<long>());
  }
}

}  // namespace

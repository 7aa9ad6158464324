// What the player sees and hears never changes what happens on the board: a dozen levels of
// the shipped pack (data/golden_pack.json, a frozen copy of its first 31 levels, so re-tuning
// the pack does not touch this test) played with fixed seeds and scripts give exactly the
// chipfall-sim output stored in data/golden_plays.json, and the same plays again with every
// frame drawn and every effect on.
//
// The stored output changes only with a change that means to change play. Such a change
// writes it again with CHIPFALL_REFRESH_GOLDEN=1 set for this test, and says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/json.h"
#include "sim_json.h"
#include "sim_play.h"
#include "sim_script.h"

namespace {

using Json = nlohmann::ordered_json;

const std::string kPack = std::string(CHIPFALL_TEST_DATA) + "/golden_pack.json";
const std::string kPlays = std::string(CHIPFALL_TEST_DATA) + "/golden_plays.json";

Json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str(), nullptr, false);
}

Json Play(const Json& play, bool drawn = false) {
  sim::PlayOptions options;
  options.level = play.at("level").get<int>();
  options.seed = play.at("seed").get<uint64_t>();
  options.drawn = drawn;
  auto actions = sim::ParseScript(play.at("script").dump(), "golden script");
  EXPECT_TRUE(actions.ok()) << actions.error();
  if (actions) options.actions = *actions;
  engine::Result<sim::PlayResult> result = sim::Play(options);
  EXPECT_TRUE(result.ok()) << result.error();
  return result ? Json::parse(sim::ToJson(*result)) : Json();
}

// The play without what only drawing adds: the sounds of the effects, and the log lines
// that drawing writes.
const std::set<std::string> kLooks{"Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6",
                                   "StarPop1", "StarPop2", "StarPop3", "Confetti", "Rumble",
                                   "BoosterReady", "CardShow"};

Json WithoutLooks(Json out) {
  Json sounds = Json::array();
  for (const Json& s : out.at("sounds"))
    if (!kLooks.contains(s.get<std::string>())) sounds.push_back(s);
  out["sounds"] = sounds;
  out.erase("log");
  return out;
}

// The first key whose value differs, for a message a reader can act on.
std::string FirstDifference(const Json& want, const Json& got) {
  for (auto it = want.begin(); it != want.end(); ++it)
    if (!got.contains(it.key()) || got.at(it.key()) != it.value()) return it.key();
  return "(none)";
}

class GoldenPlays : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    ASSERT_TRUE(sim::LoadPack(kPack).ok());
    plays = ReadJson(kPlays);
    ASSERT_TRUE(plays.is_array() && !plays.empty()) << kPlays << " is not a list of plays";
  }
  Json plays;
};

TEST_F(GoldenPlays, EachPlayGivesTheStoredOutput) {
  const char* refresh = std::getenv("CHIPFALL_REFRESH_GOLDEN");
  if (refresh && std::string(refresh) == "1") {
    for (Json& play : plays) play["output"] = Play(play);
    std::ofstream out(kPlays, std::ios::trunc);
    out << "[\n";
    for (size_t i = 0; i < plays.size(); ++i) out << plays[i].dump() << (i + 1 < plays.size() ? ",\n" : "\n");
    out << "]\n";
    GTEST_SKIP() << "wrote " << kPlays;
  }
  for (const Json& play : plays) {
    const Json got = Play(play);
    EXPECT_EQ(got, play.at("output")) << "level " << play.at("level") << ", seed " << play.at("seed")
                                      << ": first difference at \"" << FirstDifference(play.at("output"), got)
                                      << "\"";
  }
}

TEST_F(GoldenPlays, EveryFrameDrawnWithEveryEffectOnThePlaysAreTheSame) {
  int heard = 0;  // the effects' own sounds: proof that they ran
  for (const Json& play : plays) {
    const Json drawn = Play(play, true);
    for (const Json& s : drawn.at("sounds")) heard += kLooks.contains(s.get<std::string>());
    const Json got = WithoutLooks(drawn);
    const Json want = WithoutLooks(play.at("output"));
    EXPECT_EQ(got, want) << "level " << play.at("level") << ", seed " << play.at("seed") << ": first difference at \""
                         << FirstDifference(want, got) << "\"";
  }
  EXPECT_GT(heard, 0) << "no effect ran";
}

}  // namespace

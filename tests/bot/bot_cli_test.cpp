// chipfall-bot as its user runs it, on a small pack (data/small_pack.json):
//   level 1: 6 x 6, six moves, won at 350 points (often)
//   level 2: 6 x 6, four moves, won at 300 points (sometimes)
//   level 3: 5 x 6, a six-second time level won at 400 points
// (data/wood_level.json is a level of wood for the goal player.)
// The JSON's form, its independence of the number of workers, plays replayed through
// chipfall-sim, the report's files, a short soak, and every refusal.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/json.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using Json = nlohmann::ordered_json;

// Also the text expected back in the result's "pack" field, so the path must reach the bot
// unchanged.
const std::string kPack = std::string(CHIPFALL_TEST_DATA) + "/small_pack.json";

using test_support::ProgramRun;
using test_support::ReadFile;

// Puts the program in front as the first argument. The text for stdin matters where the arguments
// hold "--script -", which has the sim read its script from there.
ProgramRun Exec(const char* program, std::vector<std::string> args, const std::string& stdinText = "") {
  args.insert(args.begin(), program);
  return test_support::RunProgram(args, stdinText);
}

// For runs on the small pack only. Tests that bring a pack of their own, or call merge, go through
// Exec instead.
ProgramRun Bot(std::vector<std::string> args) {
  args.insert(args.begin(), {"--pack", kPack});
  return Exec(CHIPFALL_BOT, args);
}

// A bad exit status is recorded but does not stop the helper; output that is no JSON then makes
// parse throw, which gtest reports as a failure of the calling test.
Json Parse(const ProgramRun& r) {
  EXPECT_EQ(r.status, 0) << r.err;
  return Json::parse(r.out);
}

TEST(BotCli, JsonFormPerLevel) {
  const Json j = Parse(Bot({"--plays", "3", "--seed", "10"}));
  // The ordered JSON type keeps keys as they stand in the text, so this comparison checks their
  // order as well as their names.
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"pack", "policy", "seed", "levels", "playsPerSecond"}));
  EXPECT_EQ(j["pack"], kPack);
  EXPECT_EQ(j["policy"], "best");
  EXPECT_EQ(j["seed"], 10);
  EXPECT_GT(j["playsPerSecond"].get<double>(), 0);
  ASSERT_EQ(j["levels"].size(), 3u);
  const std::vector<std::string> levelKeys{"level", "plays", "wins", "passRate", "passRateLow", "passRateHigh",
                                           "stars", "score", "leftOnWin", "seconds", "stuck",
                                           "scores", "leftOnWinMicros", "secondsMicros"};
  for (size_t i = 0; i < 3; ++i) {
    const Json& l = j["levels"][i];
    keys.clear();
    for (auto it = l.begin(); it != l.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, levelKeys);
    EXPECT_EQ(l["level"], static_cast<int>(i + 1));
    EXPECT_EQ(l["plays"], 3);
    const int wins = l["wins"];
    // The entries of "stars" count plays by stars earned, so together they make up the three
    // plays. With one win, at least two plays must be in entry 0.
    int stars = 0;
    for (int n : l["stars"]) stars += n;
    EXPECT_EQ(stars, 3);
    EXPECT_GE(l["stars"][0].get<int>(), 3 - wins) << "every play not won has none";
    EXPECT_LE(l["passRateLow"].get<double>(), l["passRate"].get<double>());
    EXPECT_GE(l["passRateHigh"].get<double>(), l["passRate"].get<double>());
    EXPECT_LE(l["score"]["p10"].get<int>(), l["score"]["p50"].get<int>());
    EXPECT_LE(l["score"]["p50"].get<int>(), l["score"]["p90"].get<int>());
    // With no win there is nothing to average or rank, so the field is null then, and only then.
    EXPECT_EQ(l["leftOnWin"].is_null(), wins == 0);
    EXPECT_TRUE(l["stuck"].is_array());
    // One score for each play, in rising order, not in the order of the seeds.
    EXPECT_EQ(l["scores"].size(), 3u);
    EXPECT_TRUE(std::is_sorted(l["scores"].begin(), l["scores"].end()));
  }
}

// The speed comes from the clock and differs between equal runs, so it is dropped before results
// are compared as text. The argument is a copy; the caller's JSON keeps the field.
Json WithoutSpeed(Json j) {
  j.erase("playsPerSecond");
  return j;
}

TEST(BotCli, SameResultForAnyNumberAndKindOfWorkers) {
  for (const char* policy : {"best", "random", "goal"}) {
    // The reference is one process. The loops below run that same setting once more, which also
    // shows that two equal runs give equal results.
    const Json one = Parse(Bot({"--plays", "4", "--policy", policy, "--jobs", "1", "--workers", "processes"}));
    EXPECT_EQ(one["policy"], policy);
    for (const char* workers : {"threads", "processes"})
      for (const char* jobs : {"1", "3"}) {
        const Json other = Parse(Bot({"--plays", "4", "--policy", policy, "--jobs", jobs, "--workers", workers}));
        EXPECT_EQ(WithoutSpeed(one).dump(), WithoutSpeed(other).dump()) << policy << ", " << jobs << " " << workers;
      }
  }
}

// The look ahead plays for the goal: on a level of wood (data/wood_level.json: two rows of
// wood under a 6 x 6 board, twelve moves) it wins where moves drawn at random do not.
TEST(BotCli, TheGoalPlayerWinsAWoodLevelMoreOftenThanRandomMoves) {
  const std::string wood = std::string(CHIPFALL_TEST_DATA) + "/wood_level.json";
  // Both policies get the same 20 seeds, 1 to 20, so a difference in wins comes from the choice of
  // moves and not from the boards dealt.
  auto wins = [&](const char* policy) {
    const Json run = Parse(Exec(CHIPFALL_BOT, {"--pack", wood, "--plays", "20", "--seed", "1", "--policy", policy,
                                               "--jobs", "2"}));
    return run["levels"][0]["wins"].get<int>();
  };
  const int goal = wins("goal");
  const int random = wins("random");
  // Strictly more: a tie fails, even at 20 wins each.
  EXPECT_GT(goal, random) << "goal " << goal << ", random " << random << " of 20";
}

// Play i of a level is seed S + i: three plays from seed 5 are the sim's plays at 5, 6, 7.
TEST(BotCli, PlaysReplayThroughTheSim) {
  for (const char* policy : {"best", "random", "goal"}) {
    const Json bot = Parse(Bot({"--levels", "2", "--plays", "3", "--seed", "5", "--policy", policy}));
    // The level allows four moves, so a limit of 1000 never cuts the auto player short: it plays
    // until the level ends.
    const std::string script = std::string(R"({"actions": [{"auto": ")") + policy + R"(", "moves": 1000, "decline": true}]})";
    int wins = 0;
    std::vector<int> scores;
    for (int seed : {5, 6, 7}) {
      const Json sim = Parse(Exec(CHIPFALL_SIM, {"--pack", kPack, "--level", "2", "--seed", std::to_string(seed),
                                                 "--script", "-"},
                                  script));
      wins += sim["outcome"] == "win" ? 1 : 0;
      scores.push_back(sim["score"]);
    }
    // The bot reports ranks, not seeds, so the sim's scores are sorted first. With three plays the
    // 10th, 50th and 90th percentiles are the lowest, middle and highest score, and each can be
    // matched exactly.
    std::sort(scores.begin(), scores.end());
    const Json& level = bot["levels"][0];
    EXPECT_EQ(level["wins"], wins) << policy;
    EXPECT_EQ(level["score"]["p10"], scores[0]) << policy;
    EXPECT_EQ(level["score"]["p50"], scores[1]) << policy;
    EXPECT_EQ(level["score"]["p90"], scores[2]) << policy;
  }
}

// Checking the board's rules after every frame looks and never touches.
TEST(BotCli, CheckingInvariantsChangesNoResult) {
  const Json plain = Parse(Bot({"--plays", "3", "--policy", "random"}));
  const Json checked = Parse(Bot({"--plays", "3", "--policy", "random", "--check-invariants"}));
  EXPECT_EQ(WithoutSpeed(plain).dump(), WithoutSpeed(checked).dump());

  // The same for a single play in the sim, on the time level. Its output is compared whole, with
  // no field taken out.
  const std::string script = R"({"actions": [{"auto": "random", "moves": 1000, "decline": true}]})";
  const std::vector<std::string> args{"--pack", kPack, "--level", "3", "--seed", "4", "--script", "-"};
  std::vector<std::string> withCheck = args;
  withCheck.push_back("--check-invariants");
  const ProgramRun a = Exec(CHIPFALL_SIM, args, script), b = Exec(CHIPFALL_SIM, withCheck, script);
  EXPECT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(a.out, b.out);
}

// Searching resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(BotCli, ReportAndOutFile) {
  test_support::TempFolder dir;
  const std::string report = (dir / "report").string(), out = (dir / "result.json").string();
  const ProgramRun r = Bot({"--plays", "2", "--levels", "1-2", "--report", report, "--out", out});
  ASSERT_EQ(r.status, 0) << r.err;
  // With --out the result goes to the file alone and stdout stays empty.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Json::parse(ReadFile(out))["levels"].size(), 2u);
  const std::string html = ReadFile(report + "/index.html");
  // Two levels were played, and each has one chart with one bar and one spread.
  EXPECT_EQ(Count(html, "<svg"), 2u);
  EXPECT_EQ(Count(html, "class=\"bar\""), 2u);
  EXPECT_EQ(Count(html, "class=\"spread\""), 2u);
  // The SVG namespace is a name that browsers do not load. If every "http" belongs to such an
  // attribute the two counts agree; one link to another site would make it, say, 3 against 2.
  EXPECT_EQ(Count(html, "http"), Count(html, "xmlns=\"http://www.w3.org/2000/svg\"")) << "nothing fetched";
  EXPECT_EQ(Count(html, "<script") + Count(html, "href="), 0u);
  // The eight bytes that open every PNG file.
  EXPECT_EQ(ReadFile(report + "/pass-rate.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
}

TEST(BotCli, ShortSoakIsClean) {
  const ProgramRun r = Bot({"--soak", "--plays", "2", "--jobs", "2"});
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const Json j = Json::parse(r.out);
  // A soak's result has a form of its own: a total of plays and a list for each kind of trouble,
  // empty if it did not occur.
  EXPECT_EQ(j["plays"], 12);  // three levels, two seeds, two policies
  EXPECT_TRUE(j["crashes"].empty());
  EXPECT_TRUE(j["broken"].empty());
  EXPECT_TRUE(j["stuck"].empty());
}

// Takes no --pack, since the shards name their pack themselves; this is why Bot cannot be used. An
// empty list gives a bare "merge", which one of the refusals below relies on.
ProgramRun Merge(const std::vector<std::string>& files) {
  std::vector<std::string> args{"merge"};
  args.insert(args.end(), files.begin(), files.end());
  return Exec(CHIPFALL_BOT, args);
}

// Shards split by seeds or by levels add up to the run over all of them, byte for byte.
TEST(BotCli, MergedShardsEqualOneRun) {
  test_support::TempFolder dir;
  // The run to match: ten plays of each level, seeds 1 to 10.
  const Json whole = Parse(Bot({"--plays", "10", "--seed", "1", "--jobs", "2"}));
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> shards;
  };
  // In the second case the shards differ in levels as well as seeds, and seeds 8-10 come before
  // 1-7, so the merge has to put levels and plays in order itself. The shard for level 3 names no
  // seed and so counts on the default being 1.
  const std::vector<Case> cases{
      {"seeds 1-5 and 6-10", {{"--plays", "5", "--seed", "1"}, {"--plays", "5", "--seed", "6"}}},
      {"levels 3 and 1-2, later seeds first",
       {{"--levels", "3", "--plays", "10"}, {"--levels", "1-2", "--plays", "3", "--seed", "8"},
        {"--levels", "1-2", "--plays", "7", "--seed", "1"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> files;
    for (const auto& shard : c.shards) {
      // The number of files so far names the next one: shard0.json, shard1.json and so on.
      files.push_back((dir / ("shard" + std::to_string(files.size()) + ".json")).string());
      std::vector<std::string> args = shard;
      args.insert(args.end(), {"--out", files.back()});
      ASSERT_EQ(Bot(args).status, 0) << c.name;
    }
    const Json merged = Parse(Merge(files));
    EXPECT_EQ(WithoutSpeed(merged).dump(), WithoutSpeed(whole).dump()) << c.name;
    // The speed is left out of the comparison above, but the merged result must still carry one.
    EXPECT_GT(merged["playsPerSecond"].get<double>(), 0) << c.name;
  }
}

TEST(BotCli, MergeRefusesShardsThatDoNotAdd) {
  test_support::TempFolder dir;
  const std::string best = (dir / "best.json").string(), random = (dir / "random.json").string();
  // Two real shards. The damaged files below are mostly edited copies of the first, each with one
  // thing wrong, so that a refusal can be traced to that change.
  ASSERT_EQ(Bot({"--plays", "2", "--out", best}).status, 0);
  ASSERT_EQ(Bot({"--plays", "2", "--policy", "random", "--out", random}).status, 0);
  Json other = Json::parse(ReadFile(best));
  other["pack"] = "other.json";
  const std::string otherPack = dir.Write("other_pack.json", other.dump()).string();
  Json cut = Json::parse(ReadFile(best));
  cut["levels"][1].erase("scores");
  const std::string noScores = dir.Write("no_scores.json", cut.dump()).string();
  Json lying = Json::parse(ReadFile(best));
  // The file still lists two scores, so the count and the list contradict each other.
  lying["levels"][0]["plays"] = 5;
  const std::string wrongCount = dir.Write("wrong_count.json", lying.dump()).string();
  const std::string broken = dir.Write("broken.json", "{\"pack\": ").string();
  // The same shard with one field set to a value; where it goes is a JSON pointer.
  auto edited = [&](const std::string& name, const std::string& pointer, const Json& value) {
    Json j = Json::parse(ReadFile(best));
    // Replaces the value the pointer leads to: "/levels/0/stars/3" is the fourth star count of the
    // first level.
    j[Json::json_pointer(pointer)] = value;
    return dir.Write(name + ".json", j.dump()).string();
  };
  Json twice = Json::parse(ReadFile(best));
  // The pack has three levels, so the repeated one lands at index 3, the place the expected
  // message names.
  twice["levels"].push_back(twice["levels"][0]);
  const std::string levelTwice = dir.Write("level_twice.json", twice.dump()).string();
  // Brackets that only open: a reader that recursed for each would run out of stack, so the depth
  // has to be limited.
  const std::string deep = dir.Write("deep.json", std::string(1'000'000, '[')).string();
  const std::string huge = dir.Write("huge.json", "").string();
  // 65 MiB, just above the limit of 64 named in the message. Growing the file this way writes no
  // data, so the test stays quick.
  std::filesystem::resize_file(huge, 65u << 20);  // sparse: refused by its size alone
  // Plays seeds 2 and 3, while the first shard played 1 and 2. Seed 2 is in both, which would
  // count that play twice.
  const std::string laterSeeds = (dir / "later_seeds.json").string();
  ASSERT_EQ(Bot({"--plays", "2", "--seed", "2", "--out", laterSeeds}).status, 0);
  // This is 2^62. It fits on its own, but two of them make 2^63, one more than a signed 64-bit
  // number can hold.
  const std::int64_t half = std::numeric_limits<std::int64_t>::max() / 2 + 1;
  const std::string bigSeconds = edited("big_seconds", "/levels/0/secondsMicros", half);
  Json bigLater = Json::parse(ReadFile(bigSeconds));
  // Two plays from seed 3 follow on from seeds 1 and 2. Without this change the merge would refuse
  // the pair for shared seeds and never reach the sum.
  bigLater["seed"] = 3;
  const std::string bigSecondsLater = dir.Write("big_seconds_later.json", bigLater.dump()).string();

  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::string says;
  };
  // Each text is a piece of the error line, mostly the file or the field at fault. The values 1 <<
  // 33 and 1 << 40 fit 64 bits but not a 32-bit int; 1 << 63 is one past the largest signed 64-bit
  // number, so it is written as unsigned.
  const std::vector<Case> cases{
      {"policies differ", {best, random}, "policy random"},
      {"packs differ", {best, otherPack}, "other.json"},
      {"no scores", {best, noScores}, "levels[1].scores: missing"},
      {"scores short of the plays", {wrongCount, best}, "levels[0]"},
      {"broken file", {best, broken}, "broken.json"},
      {"missing file", {(dir / "none.json").string()}, "none.json"},
      {"no files", {}, "merge needs"},
      {"nested a million deep", {deep}, "deeper than"},
      {"larger than any result", {huge}, "larger than 64 MB"},
      {"negative stars", {edited("negative_stars", "/levels/0/stars/0", -1)}, "levels[0].stars[0]"},
      {"stars past an int", {edited("huge_stars", "/levels/0/stars/3", 1ll << 40)}, "levels[0].stars[3]"},
      {"stars that do not add up", {edited("stars_sum", "/levels/0/stars", Json::array({0, 0, 0, 0}))},
       "levels[0].stars: add up to 0, not the 2 plays"},
      {"plays past an int", {edited("huge_plays", "/levels/0/plays", 1ll << 33)}, "levels[0].plays"},
      {"plays as a fraction", {edited("fraction_plays", "/levels/0/plays", 1.5)}, "levels[0].plays"},
      {"negative micros", {edited("negative_micros", "/levels/1/secondsMicros", -5)}, "levels[1].secondsMicros"},
      {"micros past 2^63", {edited("huge_micros", "/levels/1/secondsMicros", 1ull << 63)}, "levels[1].secondsMicros"},
      {"negative seed", {edited("negative_seed", "/seed", -1)}, "$.seed"},
      {"level repeated in a shard", {levelTwice}, "levels[3].level: level 1 again"},
      {"shard given twice", {best, best}, "also played in"},
      {"seeds played in two shards", {best, laterSeeds}, "seeds 2-3 were also played in"},
      {"sums that overflow", {bigSeconds, bigSecondsLater}, "add up past"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = Merge(c.files);
    // A refusal has one form throughout: status 2, nothing on stdout, so that no partial result is
    // taken for a whole one, and a single line on stderr.
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(Count(r.err, "\n"), 1u) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
  }
}

TEST(BotCli, BadInputExitsTwoWithOneLine) {
  test_support::TempFolder dir;
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* says;
  };
  // None of the folders on this path exist in the fresh temporary folder, so the file cannot be
  // opened.
  const std::string unwritable = (dir / "no/such/folder/out.json").string();
  // A plain file, used below as if it were a folder: no report folder can be made inside it.
  const std::string aFile = dir.Write("a_file", "not a folder").string();
  // Some values fail only in combination. A million plays passes as an option, but three levels
  // make 3000000, over the limit for a run. The last seed, 2^64-1, is valid for one play; a second
  // would wrap round to 0. Levels 2-9 start inside the pack, and level 4 is the first one missing.
  // Writes to /dev/full fail as on a full disk.
  const std::vector<Case> cases{
      {"levels past the pack", {"--pack", kPack, "--levels", "2-9"}, "level 4 is not in the pack"},
      {"levels backwards", {"--pack", kPack, "--levels", "3-1"}, "not a range"},
      {"levels not numbers", {"--pack", kPack, "--levels", "one"}, "not a range"},
      {"unreadable pack", {"--pack", (dir / "missing.json").string()}, "missing.json"},
      {"broken pack", {"--pack", std::string(CHIPFALL_TEST_DATA) + "/../bot_cli_test.cpp"}, "bot_cli_test.cpp"},
      {"no plays", {"--pack", kPack, "--plays", "0"}, "--plays"},
      {"unknown policy", {"--pack", kPack, "--policy", "smart"}, "--policy"},
      {"no jobs", {"--pack", kPack, "--jobs", "0"}, "--jobs"},
      {"unknown workers", {"--pack", kPack, "--workers", "fibers"}, "--workers"},
      {"negative seed", {"--pack", kPack, "--seed", "-1"}, "--seed"},
      {"missing value", {"--pack", kPack, "--plays"}, "needs a value"},
      {"unknown option", {"--pack", kPack, "--fast"}, "unknown option"},
      {"unwritable out", {"--pack", kPack, "--out", unwritable}, "--out"},
      {"out to a full disk", {"--pack", kPack, "--plays", "1", "--out", "/dev/full"}, "No space left on device"},
      {"report where no folder can be", {"--pack", kPack, "--report", aFile + "/report"}, "--report"},
      {"plays past the most", {"--pack", kPack, "--plays", "2147483647"}, "--plays"},
      {"a run past the most", {"--pack", kPack, "--plays", "1000000"}, "3000000 plays"},
      {"seeds that wrap round", {"--pack", kPack, "--seed", "18446744073709551615", "--plays", "2"}, "2^64-1"},
  };
  for (const Case& c : cases) {
    // The arguments are complete as they stand: the pack is itself the bad input in some cases, so
    // Bot must not add its own.
    const ProgramRun r = Exec(CHIPFALL_BOT, c.args);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(Count(r.err, "\n"), 1u) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
  }
}

// Bytes that are no UTF-8 in a pack's name, and a result that cannot reach stdout.
TEST(BotCli, AnyFileNameAndAFullStdout) {
  test_support::TempFolder dir;
  // The bytes FF and FE occur nowhere in UTF-8, while JSON text has to be UTF-8. The name
  // therefore shows the replacement character, whose bytes are EF BF BD, and the run still
  // succeeds.
  const std::string odd = dir.Write("pack\xff\xfe.json", ReadFile(kPack)).string();
  const ProgramRun r = Exec(CHIPFALL_BOT, {"--pack", odd, "--plays", "1", "--levels", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(Json::parse(r.out)["pack"].get<std::string>().find("\xef\xbf\xbd"), std::string::npos) << "U+FFFD";

  // Forked by hand because the child needs /dev/full as its stdout, where Exec would collect the
  // output.
  const pid_t pid = fork();
  if (pid == 0) {
    // The redirected streams stay open across execl, so the bot inherits them.
    if (!freopen("/dev/full", "wb", stdout) || !freopen("/dev/null", "wb", stderr)) _exit(127);
    execl(CHIPFALL_BOT, CHIPFALL_BOT, "--pack", kPack.c_str(), "--plays", "1", "--levels", "1", nullptr);
    // Reached only if execl fails. _exit skips the exit handlers and buffers copied from the test
    // process, and 127 cannot be mistaken for the expected 2.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
}

}  // namespace

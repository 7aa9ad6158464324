// chipfall-sim as a player of small authored levels (data/scenarios.json) sees it: the
// built program, its arguments, its script on stdin, its JSON on stdout.
//   level 1: a fixed 5 x 4 board, no generators; (2, 0) Top makes one run of three,
//            (0, 3) Right makes none
//   level 2: a random 6 x 6 board whose first match wins with three stars
//   level 3: one move and an unreachable score
//   level 4: a 4-second time level with an unreachable score
//   level 5: a 5 x 5 board with a hole at (1, 1), a crate at (3, 2) and jelly at (0, 0)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/json.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using Json = nlohmann::ordered_json;

// Starts the built program as a separate process for each play and judges it by exit status,
// standard output and standard error alone. A test calls Play for parsed JSON, or Sim when it
// needs the raw text or expects a failure; Play fills in the pack and level and goes through Sim,
// which hands arguments and script to RunProgram. Only the full-disk test starts the process by
// itself. A run without a script often serves as the baseline that a scripted run of the same
// level is compared with.
const std::string kPack = std::string(CHIPFALL_TEST_DATA) + "/scenarios.json";
// The order counts: the first test compares this list with the keys in the order they are printed.
// Play also fills in the result of a failed run from it, so a key added to the output has to be
// added here.
const std::vector<std::string> kKeys{"level",     "seed",       "colorMask",  "outcome",       "stars",
                                     "score",     "movesLeft",  "timeLeft",   "movesMade",     "swapsRejected",
                                     "eventCount", "frames",    "seconds",    "board",         "pages",
                                     "sounds",    "store",      "log"};

// Runs the program with the script text on stdin (and --script - when there is one).
test_support::ProgramRun Sim(std::vector<std::string> args, const std::string& script = "") {
  // An empty script adds no option at all, which leaves a test free to pass its own --script with
  // a path in args, as the unreadable and endless script cases do.
  if (!script.empty()) args.insert(args.end(), {"--script", "-"});
  args.insert(args.begin(), CHIPFALL_SIM);
  return test_support::RunProgram(args, script);
}

// The play's result; a failed run fails the test and gives every key as null.
Json Play(int level, const std::string& script = "", std::vector<std::string> more = {}) {
  std::vector<std::string> args{"--pack", kPack, "--level", std::to_string(level)};
  args.insert(args.end(), more.begin(), more.end());
  test_support::ProgramRun run = Sim(args, script);
  EXPECT_EQ(run.status, 0) << run.err;
  // Output that is not JSON makes parse throw, and the test fails on the exception.
  if (run.status == 0) return Json::parse(run.out);
  Json none = Json::object();
  // On a const result, nlohmann's operator[] requires the key to exist, so each name gets a value.
  // A null still fails a comparison with a number or string, and get<int>() on it throws.
  for (const std::string& key : kKeys) none[key] = nullptr;
  none["board"] = {{"rows", Json::array()}};
  none["pages"] = none["sounds"] = none["log"] = Json::array();
  none["store"] = Json::object();
  return none;
}

// The last page shown; null when none was.
Json LastPage(const Json& play) {
  // back() is undefined on an empty array, so emptiness is checked first. The null returned equals
  // no page name, so a comparison with one fails.
  return play.contains("pages") && !play["pages"].empty() ? play["pages"].back() : Json();
}

bool Has(const Json& list, const std::string& item) {
  for (const Json& v : list)
    if (v == item) return true;
  return false;
}

TEST(SimCli, SameInputsGiveTheSameBytesAndTheSeedChangesThePlay) {
  const std::vector<std::string> args{"--pack", kPack, "--level", "2", "--seed", "7"};
  const std::string script = R"({"actions": [{"auto": "random", "moves": 2}, {"wait": 0.5}]})";
  const test_support::ProgramRun first = Sim(args, script);
  ASSERT_EQ(first.status, 0) << first.err;
  // The text is compared before parsing, so key order and number format count too.
  EXPECT_EQ(Sim(args, script).out, first.out);

  const Json a = Json::parse(first.out);
  std::vector<std::string> keys;
  // ordered_json iterates in the order of the text; plain nlohmann::json would sort the keys and
  // could not be checked against kKeys.
  for (auto it = a.begin(); it != a.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, kKeys);
  const Json b = Play(2, script, {"--seed", "8"});
  EXPECT_EQ(b["seed"], 8);
  // Two seeds may agree on one of these by chance, so a difference in either is enough.
  EXPECT_TRUE(a["colorMask"] != b["colorMask"] || a["board"] != b["board"]);
}

TEST(SimCli, ASwapThatMatchesCostsAMoveAndOneThatDoesNotGoesBackForFree) {
  // Level 1's board is fixed, so the run without actions shows where each chip starts, and the ids
  // tell whether one has moved.
  const Json idle = Play(1);
  const Json rejected = Play(1, R"({"actions": [{"swap": [0, 3, "Right"]}]})");
  EXPECT_EQ(rejected["swapsRejected"], 1);
  EXPECT_EQ(rejected["movesMade"], 0);
  EXPECT_EQ(rejected["movesLeft"], 10);
  EXPECT_EQ(rejected["score"], 0);
  EXPECT_TRUE(Has(rejected["sounds"], "SwapFailed"));
  EXPECT_EQ(rejected["board"], idle["board"]) << "both chips went back";

  const Json matched = Play(1, R"({"actions": [{"swap": [2, 0, "Top"]}]})");
  EXPECT_EQ(matched["swapsRejected"], 0);
  EXPECT_EQ(matched["movesMade"], 1);
  EXPECT_EQ(matched["movesLeft"], 9);
  EXPECT_EQ(matched["score"], 30) << "a run of three";
  EXPECT_TRUE(Has(matched["sounds"], "SwapSuccess"));
  // Rows are printed from the top, so cell (x, y) of this board of height 4 is rows[3 - y][x]. The
  // swap exchanges (2, 0) and (2, 1), the run in columns 0 to 2 of the bottom row goes, and the
  // chips above drop: the one at (0, 1), once rows[2][0], ends at rows[3][0].
  const Json& rows = matched["board"]["rows"];
  for (int x = 0; x < 3; ++x) EXPECT_TRUE(rows[0][x]["chip"].is_null()) << "column " << x << " fell by one";
  EXPECT_EQ(rows[3][0]["id"], idle["board"]["rows"][2][0]["id"]);
  EXPECT_EQ(rows[3][2]["id"], idle["board"]["rows"][3][2]["id"]) << "the chip swapped up came down again";
}

TEST(SimCli, ATapOnAPlainBoardChangesNothingAndAWaitOrTheTimeLimitRunsItsGameTime) {
  const Json idle = Play(1);
  const Json tapped = Play(1, R"({"actions": [{"tap": [2, 0]}]})");
  EXPECT_EQ(tapped["board"], idle["board"]);
  EXPECT_EQ(tapped["movesMade"], 0);
  EXPECT_EQ(tapped["score"], 0);
  EXPECT_GT(tapped["frames"].get<int>(), idle["frames"].get<int>());

  const Json waited = Play(1, R"({"actions": [{"wait": 2}]})");
  // The idle run's frames are taken off because the count includes those before the level is in
  // play.
  EXPECT_EQ(waited["frames"].get<int>() - idle["frames"].get<int>(), 120) << "2 s at 60 frames a second";
  EXPECT_DOUBLE_EQ(waited["seconds"].get<double>(), waited["frames"].get<double>() / 60);

  // The budget is 5 x 60 = 300 frames, while the wait alone asks for 3600, so the run ends inside
  // the wait.
  const Json cut = Play(1, R"({"actions": [{"wait": 60}, {"swap": [2, 0, "Top"]}]})", {"--max-seconds", "5"});
  EXPECT_EQ(cut["frames"], 300) << "the limit covers the whole run";
  EXPECT_EQ(cut["score"], 0) << "the swap after the limit is never made";
  const Json early = Play(1, "", {"--max-seconds", "0.5"});
  EXPECT_EQ(early["frames"], 30) << "cut off before the level is in play, the result still comes";
  EXPECT_EQ(early["board"]["rows"].size(), 4u);
}

TEST(SimCli, AutoBestPlaysAWinToItsEndAndTheProfileRecordsIt) {
  // Five moves are allowed but the first match already wins, so the auto player has to stop before
  // its count is used up.
  const Json won = Play(2, R"({"actions": [{"auto": "best", "moves": 5}]})");
  EXPECT_EQ(won["outcome"], "win");
  EXPECT_EQ(LastPage(won), "YouWin");
  EXPECT_GE(won["movesMade"].get<int>(), 1);
  EXPECT_EQ(won["movesLeft"], 0) << "the moves left went into bombs";
  EXPECT_GE(won["score"].get<int>(), 30);
  EXPECT_EQ(won["store"]["Profile_current_level"], 3) << "the next level opens";
  EXPECT_NE(won["store"]["Profile_score"], "");
}

TEST(SimCli, AutoRandomDrawsItsMovesWithTheGamesSeed) {
  // No --seed is given, so both players start from the same default seed and only their choice of
  // moves can make the final boards differ.
  const std::vector<std::string> pack{"--pack", std::string(CHIPFALL_TEST_DATA) + "/score_9x9.json", "--level", "1"};
  const std::string random = R"({"actions": [{"auto": "random", "moves": 4}]})";
  const test_support::ProgramRun a = Sim(pack, random);
  const test_support::ProgramRun best = Sim(pack, R"({"actions": [{"auto": "best", "moves": 4}]})");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(best.status, 0) << best.err;
  EXPECT_EQ(Json::parse(a.out)["movesMade"], 4) << "every move drawn stands";
  EXPECT_EQ(Json::parse(best.out)["movesMade"], 4);
  EXPECT_NE(Json::parse(a.out)["board"], Json::parse(best.out)["board"]) << "a random move is seldom the best one";
  EXPECT_EQ(Sim(pack, random).out, a.out);
}

TEST(SimCli, TheRunStopsWhenTheGameOffersMoreMovesOrTime) {
  // Asking for five moves where the level has one is no error: Play also checks that the exit
  // status is 0.
  const Json moves = Play(3, R"({"actions": [{"auto": "best", "moves": 5}]})");
  EXPECT_EQ(moves["movesMade"], 1) << "one move, then no more swaps stand";
  EXPECT_EQ(moves["outcome"], "playing");
  EXPECT_EQ(LastPage(moves), "NoMoreMoves");
  EXPECT_TRUE(Has(moves["sounds"], "NoMoreMoves"));

  // The 5-second wait outlasts the 4-second level, so the clock reaches 0 and the offer opens. A
  // time level has no move count, which is printed as null and not as 0.
  const Json time = Play(4, R"({"actions": [{"wait": 5}]})");
  EXPECT_TRUE(time["movesLeft"].is_null());
  EXPECT_EQ(time["timeLeft"], 0.0);
  EXPECT_EQ(LastPage(time), "NoMoreMoves");
  EXPECT_TRUE(Has(time["sounds"], "TimeWarning"));
}

TEST(SimCli, PressClicksAButtonOnceItIsShown) {
  // Without the press this level stays at "playing" with the offer open, as the test above shows;
  // declining the offer is what turns it into a loss.
  const Json lost = Play(3, R"({"actions": [{"auto": "best", "moves": 1}, {"press": "NoThanksButton"}]})");
  EXPECT_EQ(lost["outcome"], "lose");
  EXPECT_EQ(LastPage(lost), "YouLose");
}

TEST(SimCli, TheBoardShowsHolesBlockersAndJelly) {
  const Json play = Play(5);
  // With five rows, top first, cell (x, y) is rows[4 - y][x]: the hole at (1, 1) is rows[3][1] and
  // the crate at (3, 2) is rows[2][3]. A hole is a null cell, while a crate is a cell whose chip
  // is null.
  const Json& rows = play["board"]["rows"];
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_TRUE(rows[3][1].is_null()) << "no cell at (1, 1)";
  const Json& crate = rows[2][3];
  EXPECT_EQ(crate["block"], "Block");
  EXPECT_EQ(crate["level"], 2);
  EXPECT_TRUE(crate["chip"].is_null());
  EXPECT_EQ(rows[4][0]["jelly"], 1);
  EXPECT_EQ(rows[4][1]["jelly"], 0);
  EXPECT_EQ(rows[4][0]["chip"], "SimpleChip");
  EXPECT_EQ(rows[4][0]["powerId"], 0);
  EXPECT_FALSE(rows[4][0]["gold"].get<bool>());
}

TEST(SimCli, AStoreFileIsWhatTheDeviceHolds) {
  test_support::TempFolder dir;
  // The stored level 4 differs from the level 1 played, Extra stands for a key to be carried
  // through untouched, and the inventory text is malformed, so one run shows which values are
  // used, kept or complained about.
  const std::string store = dir.Write("store.json",
                                      R"({"Profile_current_level": 4, "MuteSound": 1, "Profile_name": "Ann",
                                          "Extra": "kept", "Profile_inventory": "seed:x"})")
                                .string();
  const Json played = Play(1, R"({"actions": [{"swap": [2, 0, "Top"]}]})", {"--store-json", store});
  EXPECT_EQ(played["score"], 30) << "level 1 is played whatever the profile says";
  EXPECT_TRUE(played["sounds"].empty()) << "the stored switch muted every effect";
  EXPECT_EQ(played["store"]["Profile_current_level"], 4);
  EXPECT_EQ(played["store"]["Profile_name"], "Ann");
  EXPECT_EQ(played["store"]["Extra"], "kept");
  EXPECT_EQ(played["store"]["MuteSound"], 1);
  bool named = false;
  // Only the key's name is looked for, so the rest of the log line may be reworded.
  for (const Json& line : played["log"]) named = named || line.get<std::string>().find("Profile_inventory") != std::string::npos;
  EXPECT_TRUE(named) << "the broken inventory text is read as the game reads it, and logged";

  // With no store file the profile's level comes from --level, here 2.
  const Json fresh = Play(2);
  EXPECT_EQ(fresh["store"]["Profile_current_level"], 2) << "a fresh profile starts at the level played";
}

TEST(SimCli, BadInputExitsTwoWithOneLineAndNoOutput) {
  const std::string data = CHIPFALL_TEST_DATA;
  test_support::TempFolder dir;
  const std::string floatStore = dir.Write("float_store.json", R"({"Profile_current_level": 1.5})").string();
  const std::string listStore = dir.Write("list_store.json", R"({"a": [1]})").string();
  // At about 1 MB this is well under the store's 32 MB limit, so the nesting check has to refuse
  // it, not the size check. A reader that recursed once per bracket could run out of stack here.
  const std::string deepStore = dir.Write("deep_store.json", "{\"a\": " + std::string(1'000'000, '[') + "}").string();
  const std::string hugeStore = dir.Write("huge_store.json", "").string();
  // resize_file needs an existing file, hence the empty Write before it. 40 x 2^20 bytes is past
  // the 32 MB limit.
  std::filesystem::resize_file(hugeStore, 40u << 20);  // sparse: refused by its size alone
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string script;
    // A fragment of the message, so the wording may change as long as it still names what was
    // wrong.
    const char* says;
  };
  // Rows with a script get "--script -" from Sim. The inputs are sized to reach the intended
  // check: 3 MB of blanks is past the 1 MB script limit, while 500,000 brackets stay under it and
  // meet the depth check. /dev/zero never ends, so the reader must stop at its limit instead of
  // waiting for the end of the file. The broken pack is faulty in level 2 though level 1 is asked
  // for, so levels that are not played are checked too.
  const Case cases[] = {
      {"level not in the pack", {"--pack", kPack, "--level", "9"}, "", "level 9"},
      {"no level", {"--pack", kPack}, "", "--level"},
      {"missing pack", {"--pack", data + "/none.json", "--level", "1"}, "", "none.json"},
      {"pack with a faulty level", {"--pack", data + "/broken_pack.json", "--level", "1"}, "", "level 2: height"},
      {"unknown option", {"--pack", kPack, "--level", "1", "--fast"}, "", "--fast"},
      {"bad seed", {"--pack", kPack, "--level", "1", "--seed", "-3"}, "", "--seed"},
      {"bad clock", {"--pack", kPack, "--level", "1", "--now", "yesterday"}, "", "--now"},
      {"bad time limit", {"--pack", kPack, "--level", "1", "--max-seconds", "ten"}, "", "--max-seconds"},
      {"unreadable script", {"--pack", kPack, "--level", "1", "--script", data + "/none.json"}, "", "none.json"},
      {"broken script", {"--pack", kPack, "--level", "1"}, R"({"actions": [)", "stdin"},
      {"unknown action", {"--pack", kPack, "--level", "1"}, R"({"actions": [{"jump": 1}]})", "jump"},
      {"cell outside the board", {"--pack", kPack, "--level", "1"}, R"({"actions": [{"tap": [5, 0]}]})", "(5, 0)"},
      {"side that is no side", {"--pack", kPack, "--level", "1"}, R"({"actions": [{"swap": [0, 0, "Up"]}]})", "Up"},
      {"wait that is no number", {"--pack", kPack, "--level", "1"}, R"({"actions": [{"wait": "long"}]})", "wait"},
      {"auto without moves", {"--pack", kPack, "--level", "1"}, R"({"actions": [{"auto": "best"}]})", "moves"},
      {"button never shown", {"--pack", kPack, "--level", "1"}, R"({"actions": [{"press": "NextButton"}]})", "NextButton"},
      {"unreadable store", {"--pack", kPack, "--level", "1", "--store-json", data + "/none.json"}, "", "none.json"},
      {"store value of another type", {"--pack", kPack, "--level", "1", "--store-json", floatStore}, "", "1.5"},
      {"store list", {"--pack", kPack, "--level", "1", "--store-json", listStore}, "", "\"a\""},
      {"endless script file", {"--pack", kPack, "--level", "1", "--script", "/dev/zero"}, "", "larger than 1 MB"},
      {"script on stdin past the most", {"--pack", kPack, "--level", "1"}, std::string(3u << 20, ' '),
       "stdin is larger than 1 MB"},
      {"endless store", {"--pack", kPack, "--level", "1", "--store-json", "/dev/zero"}, "", "larger than 32 MB"},
      {"store too large", {"--pack", kPack, "--level", "1", "--store-json", hugeStore}, "", "larger than 32 MB"},
      {"store nested a million deep", {"--pack", kPack, "--level", "1", "--store-json", deepStore}, "", "deeper than"},
      {"script nested deeper than JSON may be", {"--pack", kPack, "--level", "1"},
       "{\"actions\": " + std::string(500'000, '['), "deeper than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test_support::ProgramRun run = Sim(c.args, c.script);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty()) << run.out.substr(0, 200);
    // Fatal because size() - 1 below would wrap round on an empty text; it ends the whole test,
    // leaving the later cases unrun.
    ASSERT_FALSE(run.err.empty());
    // The first line break being the last character means exactly one line, properly ended.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

// A result that cannot all be written (a full disk) is exit 2, not a silent 0.
TEST(SimCli, AResultToAFullDiskExitsTwo) {
  // Forked by hand because the child's stdout has to be /dev/full, where writes fail for lack of
  // space.
  const pid_t pid = fork();
  if (pid == 0) {
    // The program started by execl inherits the streams reopened here. 127 marks a failed setup,
    // distinct from the 2 under test, and _exit leaves without running the test process's exit
    // handlers or flushing its copied buffers.
    if (!freopen("/dev/full", "wb", stdout) || !freopen("/dev/null", "wb", stderr)) _exit(127);
    execl(CHIPFALL_SIM, CHIPFALL_SIM, "--pack", kPack.c_str(), "--level", "1", nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // WEXITSTATUS has a meaning only after a normal exit, so a child killed by a signal fails here
  // as well.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
}

// Sizes that used to wrap round or take the square of the input: the right result, in time.
TEST(SimCli, HugeTimeLimitsAndAMillionStoredKeys) {
  // 40,000,000 s x 60 is 2.4 billion frames, more than a 32-bit int can hold (2,147,483,647).
  const Json longRun = Play(4, "", {"--max-seconds", "40000000"});
  EXPECT_GT(longRun["frames"].get<int>(), 240) << "the 4-second level plays to its offer of more time";
  EXPECT_EQ(longRun["frames"], Play(4)["frames"]);
  // 1e300 fits a double but no integer frame count, so the 5-second budget has to decide: 5 x 60 =
  // 300.
  const Json longWait = Play(4, R"({"actions": [{"wait": 1e300}]})", {"--max-seconds", "5"});
  EXPECT_EQ(longWait["frames"], 300) << "a wait past the budget ends at the budget";

  test_support::TempFolder dir;
  std::string store = "{";
  // Inside this test the name is a count and hides the file's list of key names.
  constexpr int kKeys = 1'000'000;
  for (int i = 0; i < kKeys; ++i) store += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
  // Turns the last comma into the closing brace. An entry takes at most 18 bytes, as in "k999999":
  // 999999 with its comma, so the file stays near 18 MB, under the 32 MB limit.
  store.back() = '}';
  const test_support::ProgramRun run =
      Sim({"--pack", kPack, "--level", "1", "--store-json", dir.Write("million.json", store).string(), "--max-seconds", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Looked for in the text: reading a million keys back would take longer than the play.
  size_t printed = 0;
  // Keys are counted by the comma before them. That includes k0, because 'P' sorts before 'k' and
  // so a Profile_ key stands directly after the brace.
  for (size_t at = run.out.find(",\"k"); at != std::string::npos; at = run.out.find(",\"k", at + 1)) ++printed;
  EXPECT_EQ(printed, static_cast<size_t>(kKeys)) << "each after the game's own keys, which sort first";
  EXPECT_NE(run.out.find("\"store\":{\"Profile_"), std::string::npos);
  EXPECT_NE(run.out.find(",\"k999999\":999999"), std::string::npos);
}

}  // namespace

// The window game as a player starts it, software renderer, each run a process of its own
// driven by --script: the time from exec to the first frame shown, the peak resident memory
// from the start screen into a level, the processor share of a still board with the hint
// flashing, the frames a second of the landscape map drawn whole, and of the board with
// every effect on (a full 9 x 9 board cleared and falling in again, a colour bomb's mix with
// a line bomb, the win page's confetti), and the processor share of the board once they end. Under X when DISPLAY is
// set (scripts/bench runs this under Xvfb), else on SDL's offscreen driver; sound on SDL's
// dummy driver, which mixes in real time as a device would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sqlite_store.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "welcome/welcome.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
  int status = -1;
  double firstLive = -1;  // seconds from exec to the first "live:" line, the first frame shown
  std::vector<std::string> lines;
  long peakKb = 0;
};

// Removed, with every data folder under it, when the program ends.
const test_support::TempFolder& Scratch() {
  static const test_support::TempFolder dir;
  return dir;
}

// Plays the script in a new game process; its stderr is read as it comes.
Run Play(const std::string& script, const fs::path& data, const char* size = "720x1280", const fs::path& content = {}) {
  test_support::RunOptions options;
  options.env["SDL_VIDEODRIVER"] = std::getenv("DISPLAY") ? std::nullopt : std::optional<std::string>("offscreen");
  options.env["SDL_AUDIODRIVER"] = "dummy";
  Run run;
  const Clock::time_point start = Clock::now();
  options.onErrLine = [&](std::string_view line) {
    if (run.firstLive < 0 && line.starts_with("live:"))
      run.firstLive = std::chrono::duration<double>(Clock::now() - start).count();
    run.lines.emplace_back(line);
  };
  std::vector<std::string> argv{CHIPFALL_GAME, "--renderer", "software", "--size", size, "--data-dir", data.string(),
                                "--script", Scratch().Write("script.txt", script).string()};
  if (!content.empty()) argv.insert(argv.end(), {"--content", content.string()});
  const test_support::ProgramRun played = test_support::RunProgram(argv, options);
  run.status = played.status;
  run.peakKb = played.peakKb;
  return run;
}

// The number after `key` on the last line that starts with `prefix`.
double Figure(const Run& run, const char* prefix, const char* key) {
  for (auto it = run.lines.rbegin(); it != run.lines.rend(); ++it)
    if (it->rfind(prefix, 0) == 0)
      if (size_t at = it->find(key); at != std::string::npos) return std::atof(it->c_str() + at + std::strlen(key));
  return -1;
}

bool Failed(benchmark::State& state, const Run& run) {
  if (run.status == 0) return false;
  std::string why = "the game exited " + std::to_string(run.status);
  if (!run.lines.empty()) why += ": " + run.lines.back();
  state.SkipWithError(why.c_str());
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void Label(benchmark::State& state) { state.SetLabel(std::getenv("DISPLAY") ? "x11" : "offscreen"); }

// A player past the welcome, so only what the game itself moves moves.
fs::path WelcomedData(const char* name) {
  const fs::path data = Scratch() / name;
  fs::create_directories(data);
  for (const char* file : {"profile.db", "profile.db-wal", "profile.db-shm"}) fs::remove(data / file);
  engine::SqliteStore store(data / "profile.db");
  store.SetString(Welcome::kSeenKey, "swap,bomb,linebomb,colorbomb,spoon");
  store.Save();
  return data;  // the sprite cache of an earlier run stays, as after any first start
}

// A first start makes the profile and rasterises every sprite; a later one finds them on disk.
void BM_ExecToFirstFrame(benchmark::State& state) {
  const bool warm = state.range(0) == 1;
  const fs::path data = Scratch() / "first";
  fs::remove_all(data);
  if (warm) Play("live 1\n", data);
  for (auto _ : state) {
    if (!warm) fs::remove_all(data);
    Run run = Play("live 1\n", data);
    if (Failed(state, run)) return;
    state.SetIterationTime(run.firstLive);
  }
  Label(state);
}
BENCHMARK(BM_ExecToFirstFrame)->ArgName("warm")->Arg(1)->Arg(0)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// The start screen, the map a new player passes through, and level 1 for five seconds.
void BM_PeakMemoryStartToLevel(benchmark::State& state) {
  const fs::path data = Scratch() / "memory";
  fs::remove_all(data);
  const std::string script = "live 60\npress StartButton\nlive 300\n";
  Play(script, data);  // the sprite cache filled, as after any first start
  std::vector<double> peaks;
  for (auto _ : state) {
    fs::remove(data / "profile.db");  // a new player each time
    Run run = Play(script, data);
    if (Failed(state, run)) return;
    peaks.push_back(static_cast<double>(run.peakKb) / 1024);
  }
  state.counters["peak_MB"] = Median(peaks);
  Label(state);
}
BENCHMARK(BM_PeakMemoryStartToLevel)->Iterations(3)->Unit(benchmark::kSecond);

// Level 1 left alone: after five seconds the hint flashes three chips until a move is made.
// The player has seen the welcome, whose hand would show the first swap over and over. The
// frames of `wait` are not drawn: the first ten live frames draw the level for the first
// time (its pictures read from disk), and only the frames after them are counted.
void BM_StillBoardProcessor(benchmark::State& state) {
  const fs::path data = WelcomedData("still");
  std::vector<double> shares;
  for (auto _ : state) {
    Run run = Play("live 60\npress StartButton\nwait 470\nlive 10\nlive 600\n", data);
    if (Failed(state, run)) return;
    shares.push_back(Figure(run, "live: 600", "processor time, "));
  }
  state.counters["core_percent"] = Median(shares);
  Label(state);
}
BENCHMARK(BM_StillBoardProcessor)->Iterations(1)->Unit(benchmark::kSecond);

// The map in a 1280 x 720 window, every frame drawn whole.
void BM_LandscapeMapFps(benchmark::State& state) {
  const fs::path data = Scratch() / "map";
  fs::remove_all(data);
  std::vector<double> rates;
  for (auto _ : state) {
    Run run = Play("live 60\npress StartButton\nlive 240\npress PauseButton\nlive 30\npress MapButton\nlive 30\n"
                    "press LeaveButton\nlive 150\nfps 300\n", data, "1280x720");
    if (Failed(state, run)) return;
    rates.push_back(Figure(run, "fps:", "s, "));
  }
  state.counters["fps"] = Median(rates);
  Label(state);
}
BENCHMARK(BM_LandscapeMapFps)->Iterations(1)->Unit(benchmark::kSecond);

// The shipped content with level 1 the pack's 9 x 9 level 31, two colour bombs at (1, 1) and
// (2, 1) and a colour bomb beside a line bomb at (3, 4) and (4, 4); `moves` and stars low
// enough for the first swap to win with three stars when asked.
fs::path EffectsContent(bool winAtOnce) {
  const fs::path content = Scratch() / (winAtOnce ? "content_win" : "content_fx");
  if (fs::exists(content)) return content;
  fs::copy(fs::path(CHIPFALL_CONTENT_DIR), content, fs::copy_options::recursive);
  const fs::path pack = content / "levels" / "levels.json";
  nlohmann::json levels = nlohmann::json::parse(std::ifstream(pack));
  nlohmann::json level = levels[30];
  nlohmann::json pieces = nlohmann::json::array();
  for (int row = 0; row < 9; ++row) pieces.push_back(nlohmann::json::array({0, 0, 0, 0, 0, 0, 0, 0, 0}));
  pieces[7][1] = pieces[7][2] = 4;  // rows from the top
  pieces[4][3] = 2;
  pieces[4][4] = 4;
  level["powerup"] = pieces;
  level["moveCount"] = winAtOnce ? 1 : 40;
  if (winAtOnce) level.update({{"firstStarScore", 10}, {"secondStarScore", 20}, {"thirdStarScore", 30}});
  levels[0] = level;
  std::ofstream(pack, std::ios::trunc) << levels.dump();
  return content;
}

// The board cleared by two colour bombs, once it has fallen in and settled: the effects have
// ended, and before the hint starts the board is still (counted after ten live frames, as
// the still board above).
void BM_StillBoardAfterEffectsProcessor(benchmark::State& state) {
  const fs::path content = EffectsContent(false);
  const std::string script = "live 60\npress StartButton\nwait 300\nswap 1 1 2 1\nwait 430\nlive 10\nlive 100\n";
  Play(script, WelcomedData("settled"), "720x1280", content);  // the sprites rasterised once, as after any first start
  std::vector<double> shares;
  for (auto _ : state) {
    Run run = Play(script, WelcomedData("settled"), "720x1280", content);
    if (Failed(state, run)) return;
    shares.push_back(Figure(run, "live: 100", "processor time, "));
  }
  state.counters["core_percent"] = Median(shares);
  Label(state);
}
BENCHMARK(BM_StillBoardAfterEffectsProcessor)->Iterations(1)->Unit(benchmark::kSecond);

// Frames a second with every frame drawn while the effects play: 0 the board cleared by two
// colour bombs and a full board falling in (4 s), 1 a colour bomb mixed with a line bomb
// (4 s), 2 the win page's confetti (2.5 s).
void BM_EffectsFps(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const char* swaps[] = {"swap 1 1 2 1\n", "swap 3 4 4 4\n", "swap 1 1 2 1\n"};
  const std::string during = which == 2 ? "wait 700\nfps 150\n" : "fps 240\n";
  const fs::path content = EffectsContent(which == 2);
  const std::string script = "live 60\npress StartButton\nwait 300\n" + std::string(swaps[which]) + during;
  const std::string data = "fx" + std::to_string(which);
  Play(script, WelcomedData(data.c_str()), "720x1280", content);  // the sprites rasterised once
  std::vector<double> rates;
  for (auto _ : state) {
    Run run = Play(script, WelcomedData(data.c_str()), "720x1280", content);
    if (Failed(state, run)) return;
    rates.push_back(Figure(run, "fps:", "s, "));
  }
  state.counters["fps"] = Median(rates);
  Label(state);
}
BENCHMARK(BM_EffectsFps)->ArgName("cascade_mix_confetti")->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

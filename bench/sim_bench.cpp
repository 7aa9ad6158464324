// The headless player in-process, as a bot runs it: a 30-move score level played until the
// game offers more moves. On a 9 x 9 board (the sim's portrait screen) with the best move
// each time; on an 18 x 18 one on a landscape screen, the only kind it fits on, with a
// random move each time: the interface covers a few of its cells there, and a best move
// under it would be dragged at again and again. Reported as plays per second, frames per
// play, and the cost of a frame per cell of the board, which should not grow with the board.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "sim_play.h"

namespace {

const std::string kData = std::string(CHIPFALL_CONTENT_DIR) + "/../tests/e2e/data/";

struct Setup {
  const char* pack;
  int side;
  sim::ActionKind policy;
  int screenWidth;
  int screenHeight;
};

void Play30Moves(benchmark::State& state, const Setup& setup) {
  setenv("TZ", "UTC", 1);
  tzset();
  if (auto pack = sim::LoadPack(kData + setup.pack); !pack) {
    state.SkipWithError(pack.error().c_str());
    return;
  }
  sim::PlayOptions options;
  options.level = 1;
  options.screenWidth = setup.screenWidth;
  options.screenHeight = setup.screenHeight;
  sim::Action play;
  play.kind = setup.policy;
  play.moves = 30;
  options.actions = {play};
  long frames = 0;
  long movesMade = 0;
  uint64_t seed = 0;
  for (auto _ : state) {
    options.seed = ++seed;
    engine::Result<sim::PlayResult> result = sim::Play(options);
    if (!result) {
      state.SkipWithError(result.error().c_str());
      return;
    }
    frames += result->frames;
    movesMade += result->movesMade;
  }
  const double plays = static_cast<double>(state.iterations());
  state.counters["plays/s"] = benchmark::Counter(plays, benchmark::Counter::kIsRate);
  state.counters["frames/play"] = static_cast<double>(frames) / plays;
  state.counters["moves/play"] = static_cast<double>(movesMade) / plays;
  // The time per frame and cell, counted in nanoseconds.
  const double cells = static_cast<double>(setup.side * setup.side);
  state.counters["ns/frame/cell"] =
      benchmark::Counter(static_cast<double>(frames) * cells * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SimAutoBest30Moves(benchmark::State& state) {
  Play30Moves(state, {"score_9x9.json", 9, sim::ActionKind::AutoBest, 720, 1280});
}
BENCHMARK(BM_SimAutoBest30Moves)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_SimAutoRandom30Moves18x18(benchmark::State& state) {
  Play30Moves(state, {"score_18x18.json", 18, sim::ActionKind::AutoRandom, 1280, 720});
}
BENCHMARK(BM_SimAutoRandom30Moves18x18)->Unit(benchmark::kMillisecond)->MinTime(3);

// The 9 x 9 level played the same way, for the cost per cell side by side.
void BM_SimAutoRandom30Moves9x9(benchmark::State& state) {
  Play30Moves(state, {"score_9x9.json", 9, sim::ActionKind::AutoRandom, 720, 1280});
}
BENCHMARK(BM_SimAutoRandom30Moves9x9)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();

// The headless player in-process, as a bot runs it: a 30-move 9 x 9 score level played with
// the best move each time until the game offers more moves. Reported as plays per second
// and frames per play.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "sim_play.h"

namespace {

const std::string kPack = std::string(CHIPFALL_CONTENT_DIR) + "/../tests/e2e/data/score_9x9.json";

void BM_SimAutoBest30Moves(benchmark::State& state) {
  setenv("TZ", "UTC", 1);
  tzset();
  if (auto pack = sim::LoadPack(kPack); !pack) {
    state.SkipWithError(pack.error().c_str());
    return;
  }
  sim::PlayOptions options;
  options.level = 1;
  sim::Action best;
  best.kind = sim::ActionKind::AutoBest;
  best.moves = 30;
  options.actions = {best};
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
}
BENCHMARK(BM_SimAutoBest30Moves)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();

// chipfall-bot's throughput: plays of a 30-move 9 x 9 score level with the best move, spread
// over 1, 2, 4, 6 and 8 worker processes, reported as plays per second (wall clock) and the
// speed-up over one worker; then each policy on one worker, the goal player's look ahead
// beside the best move's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bot_play.h"
#include "bot_workers.h"
#include "sim_play.h"

namespace {

const std::string kPack = std::string(CHIPFALL_CONTENT_DIR) + "/../tests/e2e/data/score_9x9.json";
constexpr int kPlaysPerBatch = 48;  // a whole share for each of 8 workers

double oneWorkerRate = 0;

// Plays per second of the level with that policy on that many workers.
double PlaysPerSecond(benchmark::State& state, bot::Policy policy, int jobs) {
  setenv("TZ", "UTC", 1);
  tzset();
  if (auto pack = sim::LoadPack(kPack); !pack) {
    state.SkipWithError(pack.error().c_str());
    return 0;
  }
  uint64_t seed = 1;
  double seconds = 0;
  long plays = 0;
  for (auto _ : state) {
    std::vector<bot::Task> tasks;
    for (int i = 0; i < kPlaysPerBatch; ++i) tasks.push_back({1, seed++, policy});
    const auto start = std::chrono::steady_clock::now();
    const std::vector<bot::PlayRecord> records =
        bot::RunTasks(tasks, jobs, [](const bot::Task& t) { return bot::PlayOne(t, false); });
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const bot::PlayRecord& r : records)
      if (r.end == bot::End::Failed || r.end == bot::End::Crashed) {
        state.SkipWithError(r.detail.c_str());
        return 0;
      }
    plays += static_cast<long>(records.size());
  }
  const double rate = seconds > 0 ? plays / seconds : 0;
  state.counters["plays/s"] = rate;
  return rate;
}

void BM_BotBest30Moves(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  const double rate = PlaysPerSecond(state, bot::Policy::Best, jobs);
  if (jobs == 1) oneWorkerRate = rate;
  state.counters["speed-up"] = oneWorkerRate > 0 ? rate / oneWorkerRate : 0;
}
// One worker first: the others' speed-up is measured against it.
BENCHMARK(BM_BotBest30Moves)->Arg(1)->Arg(2)->Arg(4)->Arg(6)->Arg(8)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// 0 best, 1 random, 2 goal, on one worker.
void BM_BotPolicy30Moves(benchmark::State& state) {
  const auto policy = static_cast<bot::Policy>(state.range(0));
  state.SetLabel(bot::PolicyName(policy));
  PlaysPerSecond(state, policy, 1);
}
BENCHMARK(BM_BotPolicy30Moves)->DenseRange(0, 2)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

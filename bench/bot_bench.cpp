// chipfall-bot's throughput: plays of a 30-move 9 x 9 score level with the best move, spread
// over 1, 2, 4 and 8 workers, threads (a world each in this process) beside processes (forked
// workers), reported as plays per second (wall clock), the speed-up over one worker of the
// same kind, and the memory the run held at its peak: this process's resident memory plus
// the private memory of its worker processes, and from it the memory each extra worker
// adds; then each policy on one worker, the goal player's look ahead beside the best move's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bot_play.h"
#include "bot_workers.h"
#include "game/gameplay_setup.h"
#include "sim_play.h"

namespace {

const std::string kPack = std::string(CHIPFALL_CONTENT_DIR) + "/../tests/e2e/data/score_9x9.json";
constexpr int kPlaysPerBatch = 48;  // a whole share for each of 8 workers

double MiB(double kib) { return kib / 1024.0; }

double ResidentKiB(const std::string& pid) {
  std::ifstream statm("/proc/" + pid + "/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// What a forked worker holds of its own: the pages it shares with its parent copy-on-write
// are not counted again.
double PrivateKiB(const std::string& pid) {
  std::ifstream rollup("/proc/" + pid + "/smaps_rollup");
  double kib = 0;
  for (std::string line; std::getline(rollup, line);)
    if (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0)
      kib += std::strtod(line.c_str() + line.find(':') + 1, nullptr);
  return kib;
}

std::vector<std::string> Children() {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::ifstream list(task.path() / "children");
    for (std::string pid; list >> pid;) out.push_back(pid);
  }
  return out;
}

// The highest memory seen while it lives, sampled every 5 ms.
class PeakMemory {
 public:
  PeakMemory() : sampler_([this] {
      while (!stop_.load()) {
        double kib = ResidentKiB("self");
        for (const std::string& pid : Children()) kib += PrivateKiB(pid);
        peak_ = std::max(peak_.load(), kib);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }) {}
  double Stop() {
    stop_ = true;
    sampler_.join();
    return peak_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<double> peak_{0};
  std::thread sampler_;
};

struct Rate {
  double playsPerSecond = 0;
  double peakKiB = 0;
};

// Plays per second of the level with that policy on that pool, and the peak memory.
Rate Measure(benchmark::State& state, bot::Policy policy, bot::Workers kind, int jobs) {
  setenv("TZ", "UTC", 1);
  tzset();
  RegisterGameplay();
  if (auto pack = sim::LoadPack(kPack); !pack) {
    state.SkipWithError(pack.error().c_str());
    return {};
  }
  bot::Pool pool;
  pool.kind = kind;
  pool.jobs = jobs;
  pool.prepare = [] { (void)sim::LoadPack(kPack); };
  uint64_t seed = 1;
  double seconds = 0, peak = 0;
  long plays = 0;
  for (auto _ : state) {
    std::vector<bot::Task> tasks;
    for (int i = 0; i < kPlaysPerBatch; ++i) tasks.push_back({1, seed++, policy});
    PeakMemory memory;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<bot::PlayRecord> records =
        bot::RunTasks(tasks, pool, [](const bot::Task& t) { return bot::PlayOne(t, false); });
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak = std::max(peak, memory.Stop());
    for (const bot::PlayRecord& r : records)
      if (r.end == bot::End::Failed || r.end == bot::End::Crashed) {
        state.SkipWithError(r.detail.c_str());
        return {};
      }
    plays += static_cast<long>(records.size());
  }
  const double rate = seconds > 0 ? plays / seconds : 0;
  state.counters["plays/s"] = rate;
  state.counters["peak MiB"] = MiB(peak);
  return {rate, peak};
}

std::map<bot::Workers, Rate> oneWorker;

// Arguments: 0 threads or 1 processes, then the worker count.
void BM_BotBest30Moves(benchmark::State& state) {
  const auto kind = state.range(0) == 0 ? bot::Workers::Threads : bot::Workers::Processes;
  const int jobs = static_cast<int>(state.range(1));
  state.SetLabel(kind == bot::Workers::Threads ? "threads" : "processes");
  const Rate rate = Measure(state, bot::Policy::Best, kind, jobs);
  if (jobs == 1) oneWorker[kind] = rate;
  const Rate& one = oneWorker[kind];
  state.counters["speed-up"] = one.playsPerSecond > 0 ? rate.playsPerSecond / one.playsPerSecond : 0;
  if (jobs > 1 && one.peakKiB > 0) state.counters["MiB/extra worker"] = MiB(rate.peakKiB - one.peakKiB) / (jobs - 1);
}
// One worker of each kind first: the others are measured against it.
BENCHMARK(BM_BotBest30Moves)
    ->ArgsProduct({{0, 1}, {1, 2, 4, 8}})
    ->Iterations(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// 0 best, 1 random, 2 goal, on one worker thread.
void BM_BotPolicy30Moves(benchmark::State& state) {
  const auto policy = static_cast<bot::Policy>(state.range(0));
  state.SetLabel(bot::PolicyName(policy));
  Measure(state, policy, bot::Workers::Threads, 1);
}
BENCHMARK(BM_BotPolicy30Moves)->DenseRange(0, 2)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

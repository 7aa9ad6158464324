// Saving a big batch of changes and opening a profile must not be felt in a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sqlite_store.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

using test_support::TempFolder;

// Built ahead of the timed loops, so that making the strings is not counted.
std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("Profile_level_" + std::to_string(i));
  return keys;
}

// 10,000 new keys into an empty profile, then one Save.
void BM_SetInt10000AndSave(benchmark::State& state) {
  TempFolder dir;
  const std::vector<std::string> keys = Keys(10000);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::path path = dir.path() / ("profile" + std::to_string(round++) + ".db");
    auto store = std::make_unique<engine::SqliteStore>(path);
    state.ResumeTiming();
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) store->SetInt(keys[i], i);
    if (!store->Save()) state.SkipWithError("save failed");
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SetInt10000AndSave)->Unit(benchmark::kMillisecond);

// The same 10,000 keys changed again in a profile that already holds them.
void BM_SetInt10000AndSaveOverExisting(benchmark::State& state) {
  TempFolder dir;
  const std::vector<std::string> keys = Keys(10000);
  engine::SqliteStore store(dir.path() / "profile.db");
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) store.SetInt(keys[i], i + round);
    if (!store.Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SetInt10000AndSaveOverExisting)->Unit(benchmark::kMillisecond);

// Opening (and closing) a profile of 1,000 keys, half integers and half texts.
void BM_Reopen1000Keys(benchmark::State& state) {
  TempFolder dir;
  const fs::path path = dir.path() / "profile.db";
  const std::vector<std::string> keys = Keys(1000);
  {
    engine::SqliteStore store(path);
    for (int i = 0; i < 1000; ++i) {
      if (i % 2)
        store.SetInt(keys[i], i);
      else
        store.SetString(keys[i], R"({"seed": 250, "move": 3, "best": )" + std::to_string(i) + "}");
    }
    if (!store.Save()) state.SkipWithError("save failed");
  }
  for (auto _ : state) {
    engine::SqliteStore store(path);
    if (store.Entries().size() != 1000) state.SkipWithError("keys lost");
    benchmark::DoNotOptimize(store.GetInt(keys[1], 0));
  }
}
BENCHMARK(BM_Reopen1000Keys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// One profile write and read back through the SQLite store: 500 scored levels, 10 items.
#include <benchmark/benchmark.h>

#include "engine/sqlite_store.h"
#include "profile/user_profile_utils.h"
#include "support/temp_folder.h"

namespace {

UserProfile ExampleProfile() {
  UserProfile profile;
  profile.name = "Bench";
  profile.currentLevel = 501;
  for (const char* id : {"seed", "move", "time", "finger", "shaker", "spoon", "hand", "bombs", "ladybird", "rainbow"})
    profile.inventory.Set(id, 120);
  for (int level = 1; level <= 500; ++level) profile.SetScore(level, 1000 + level * 37);
  return profile;
}

void BM_ProfileWriteAndRead(benchmark::State& state) {
  test_support::TempFolder dir;
  {
    engine::SqliteStore store(dir / "profile.db");
    UserProfile profile = ExampleProfile();
    int level = 1;
    for (auto _ : state) {
      profile.SetScore(level, 1'000'000 + level);  // a real change each time, as after a won level
      level = level % 500 + 1;
      UserProfileUtils::WriteProfileOnDevice(profile, store);
      UserProfile read = UserProfileUtils::ReadProfileFromDevice(store);
      benchmark::DoNotOptimize(read);
    }
    if (UserProfileUtils::ReadProfileFromDevice(store).score.size() != 500) state.SkipWithError("lost scores");
  }
}
BENCHMARK(BM_ProfileWriteAndRead)->Unit(benchmark::kMicrosecond);

// The store's own floor: one changed text and a commit, to tell the profile's share from the disk's.
void BM_StoreCommitOneKey(benchmark::State& state) {
  test_support::TempFolder dir;
  {
    engine::SqliteStore store(dir / "profile.db");
    int64_t n = 0;
    for (auto _ : state) {
      store.SetString(UserProfileUtils::lastSaveKey, std::to_string(++n));
      if (!store.Save()) state.SkipWithError("save failed");
    }
  }
}
BENCHMARK(BM_StoreCommitOneKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

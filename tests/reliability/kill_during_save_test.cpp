// A child process saves the profile and other store keys as fast as it can and is killed
// with SIGKILL at a random moment, hundreds of times over one database. After every kill the
// store must open as it is (nothing moved aside, the dead child's lock taken over), hold one
// whole save, the last the child saw committed or the one it was committing, and the profile
// must read without a complaint.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "profile/user_profile_utils.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using U = UserProfileUtils;

constexpr int kKeys = 8;
constexpr const char* kGenerationKey = "save_generation";
constexpr const char* kDeletedKey = "sometimes_deleted";

std::string KeyName(int i) { return "key_" + std::to_string(i); }

// Save g changes key i only when g is a multiple of i + 1, so after save g key i holds the
// last such multiple; even keys are integers and odd ones texts, and one key is deleted on
// every fifth save and back on the others.
int LastWriteOf(int key, int64_t g) { return static_cast<int>(g - g % (key + 1)); }

UserProfile ProfileOf(int64_t g) {
  UserProfile p;
  p.name = "Player " + std::to_string(g);
  p.currentLevel = static_cast<int>(g % 1000) + 1;
  p.inventory.Set("seed", static_cast<int>(g));
  p.inventory.Set("finger", static_cast<int>(g % 7));
  for (int level = 1; level <= static_cast<int>(g % 40) + 1; ++level) p.score.Set(level, static_cast<int>(g) * level);
  return p;
}

void Save(engine::SqliteStore& store, int64_t g) {
  for (int i = 0; i < kKeys; ++i) {
    if (g % (i + 1) != 0) continue;
    if (i % 2 == 0) store.SetInt(KeyName(i), static_cast<int>(g));
    else store.SetString(KeyName(i), "value " + std::to_string(g));
  }
  if (g % 5 == 0) store.DeleteKey(kDeletedKey);
  else store.SetString(kDeletedKey, std::to_string(g));
  store.SetString(kGenerationKey, std::to_string(g));
  UserProfile p = ProfileOf(g);
  U::WriteProfileOnDevice(p, store);  // writes its six keys and commits everything at once
}

struct Shared {
  std::atomic<int64_t> committed{0};  // the last save whose commit returned to the child
};

[[noreturn]] void RunChild(const fs::path& path, Shared* shared) {
  engine::SqliteStore store(path);
  int64_t g = shared->committed.load();
  const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(5);  // if nobody kills us
  while (std::chrono::steady_clock::now() < stop) {
    Save(store, ++g);
    shared->committed.store(g);
  }
  _exit(0);
}

// The generation the reopened store holds, after checking every key against it; -1 (with a
// failure recorded) when the keys do not all come from one save.
int64_t CheckWhole(engine::SqliteStore& store) {
  std::optional<int64_t> g = U::ParseInt64(store.GetString(kGenerationKey, "0"));
  EXPECT_TRUE(g.has_value());
  if (!g) return -1;
  bool whole = true;
  for (int i = 0; i < kKeys; ++i) {
    int last = LastWriteOf(i, *g);
    if (last == 0) {
      whole &= !store.HasKey(KeyName(i));
    } else if (i % 2 == 0) {
      whole &= store.GetInt(KeyName(i), -1) == last;
    } else {
      whole &= store.GetString(KeyName(i), "") == "value " + std::to_string(last);
    }
  }
  if (*g > 0) whole &= (*g % 5 == 0) ? !store.HasKey(kDeletedKey) : store.GetString(kDeletedKey, "") == std::to_string(*g);
  EXPECT_TRUE(whole) << "keys from more than one save around save " << *g;

  engine::Log::Capture log;
  UserProfile read = U::ReadProfileFromDevice(store);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  if (*g > 0) {
    UserProfile expected = ProfileOf(*g);
    EXPECT_EQ(read.name, expected.name);
    EXPECT_EQ(read.currentLevel, expected.currentLevel);
    EXPECT_TRUE(read.inventory == expected.inventory);
    EXPECT_TRUE(read.score == expected.score);
  }
  return whole ? *g : -1;
}

TEST(KillDuringSaveTest, EveryKillLeavesTheLastOrTheNextSaveWhole) {
  test_support::TempFolder dir;
  const fs::path path = dir / "profile.db";

  void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  auto* shared = new (memory) Shared;

  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delayMicros(0, 25'000);
  const auto budget = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int kills = 0, lateCommits = 0;
  int64_t seen = 0;
  while (kills < 400 && std::chrono::steady_clock::now() < budget) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunChild(path, shared);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
    ++kills;

    const int64_t committed = shared->committed.load();
    engine::Log::Capture log;
    engine::SqliteStore store(path);
    ASSERT_TRUE(store.IsPersistent()) << "kill " << kills;
    // The one thing said is that the lock of the killed child was taken over, once it had
    // got as far as taking it.
    ASSERT_LE(log.lines().size(), 1u) << "kill " << kills << ": " << log.lines().back();
    if (!log.lines().empty()) {
      ASSERT_TRUE(log.Contains("took over the lock left by process " + std::to_string(child)))
          << "kill " << kills << ": " << log.lines().front();
    }
    int64_t g = CheckWhole(store);
    ASSERT_GE(g, 0) << "kill " << kills;
    // Killed after the commit but before the child heard of it, the next save is there.
    ASSERT_TRUE(g == committed || g == committed + 1) << "kill " << kills << ": store holds save " << g
                                                      << ", the child had committed " << committed;
    ASSERT_GE(g, seen);
    lateCommits += g == committed + 1;
    seen = g;
    shared->committed.store(g);
  }

  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  EXPECT_GE(kills, 100) << "too few kills in the time given";
  EXPECT_GT(seen, kills) << "the child hardly ever got a save through";
  RecordProperty("kills", kills);
  RecordProperty("saves", static_cast<int>(seen));
  RecordProperty("late_commits", lateCommits);
  shared->~Shared();
  munmap(memory, sizeof(Shared));
}

}  // namespace

// The profile through the window game when another copy holds it or it cannot be written:
// the game says so in one line, plays on without saving and leaves the file as it was.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "profile/user_profile_utils.h"
#include "support/unprivileged.h"
#include "window_game_support.h"

namespace {

using namespace window_game;

// A drag along each row of level 1: moves made, whatever they match.
std::string Swaps() {
  std::string swaps;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x) swaps += "swap " + std::to_string(x) + " " + std::to_string(y) + " " +
                                         std::to_string(x + 1) + " " + std::to_string(y) + "\nwait 30\n";
  return swaps;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The profile's keys as another copy reads them (read-only while a game holds the lock).
std::vector<engine::KeyValueStore::Entry> StoredKeys(const fs::path& profile) {
  engine::Log::Capture quiet;
  return engine::SqliteStore(profile).Entries();
}

void WriteProfile(const fs::path& profile, const UserProfile& p) {
  engine::Log::Capture quiet;
  engine::SqliteStore store(profile);
  UserProfile copy = p;
  UserProfileUtils::WriteProfileOnDevice(copy, store);
}

// A second window on one profile says another copy is using it and plays without saving, so
// it never writes its older profile over the first copy's (it used to undo the first one's
// win). Once the first copy is killed, the next start takes its lock over.
TEST_F(WindowGameTest, ASecondCopyOnOneProfileNeverWritesIt) {
  const fs::path profile = dir / "data" / "profile.db";
  UserProfile ann;
  ann.name = "Ann";  // a player yet to start, so each copy goes straight into level 1
  WriteProfile(profile, ann);

  // The first copy idles for hours of frames, until it is killed; its pid is in the lock.
  std::string firstErr;
  std::thread first([&] { Play("wait 2000000000\n", firstErr); });
  pid_t holder = 0;
  for (int i = 0; i < 3000 && holder == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    holder = std::atoi(test_support::ReadFile(profile.string() + ".lock").c_str());
  }
  if (holder == 0) {
    first.detach();
    FAIL() << "the first copy never took the profile: " << firstErr;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // its start-up writes are done
  const auto before = StoredKeys(profile);
  ASSERT_FALSE(before.empty());

  // Straight into level 1, pages shown and moves played, each of which would write.
  std::string err;
  EXPECT_EQ(Play("wait 60\npress StartButton\nwait 240\n" + Swaps() + "wait 400\n", err), 0) << err;
  EXPECT_EQ(Count(err, "another copy of the game is using it; the profile is loaded, playing without saving"), 1u)
      << err;
  EXPECT_EQ(StoredKeys(profile), before) << "the second copy wrote the profile";

  kill(holder, SIGKILL);
  first.join();
  EXPECT_EQ(Play("wait 60\n", err), 0) << err;
  EXPECT_EQ(Count(err, "took over the lock left by process " + std::to_string(holder)), 1u) << err;
}

// A profile the player may not write (a read-only file in a read-only folder) is loaded, so
// level 2 is open, and played without saving, with one line; the file stays as it was (it
// used to be moved aside and the player sent back to level 1). Root writes through any
// chmod, so as root the game runs as nobody.
TEST_F(WindowGameTest, AReadOnlyProfileIsLoadedAndPlayedWithoutSaving) {
  const fs::path data = dir / "data", profile = data / "profile.db";
  UserProfile p;
  p.currentLevel = 2;
  p.inventory.Set("seed", 100);
  WriteProfile(profile, p);
  const std::string before = test_support::ReadFile(profile);
  const std::string skipped = test_support::RunUnprivileged(dir.path(), [&] {
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(profile, readOnly);
    fs::permissions(data, readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    std::string err;
    const int status =
        Play("wait 60\npress StartButton\nwait 200\nlevel 2\nwait 240\nshot " + Shot("level2").string() + "\n", err);
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(status, 0) << err;  // the script's "level 2" found the button open
    EXPECT_EQ(Count(err, "playing without saving"), 1u) << err;
    EXPECT_EQ(test_support::ReadFile(profile), before) << "the read-only profile was written";
    EXPECT_TRUE(Load(Shot("level2")).Loaded());
  });
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

}  // namespace

// The profile when the trouble is not in the file: a full disk, a read-only file or folder,
// a second copy of the game, a copy that was killed, a link in the file's place. Each is one
// line naming the file; a profile that can be read is loaded; nothing is written, moved
// aside or followed; and once the trouble is over the next start saves again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "faulty_disk.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using test_support::FaultyDisk;
using test_support::ReadFile;

const std::vector<KeyValueStore::Entry> kProfile = {{"Profile_current_level", 7}, {"Profile_name", std::string("Ann")}};

// A healthy profile, closed, so every page is in the file.
void WriteProfile(const fs::path& path) {
  SqliteStore store(path);
  ASSERT_TRUE(store.IsPersistent());
  for (const auto& [key, value] : kProfile) {
    if (const int* n = std::get_if<int>(&value)) store.SetInt(key, *n);
    else store.SetString(key, std::get<std::string>(value));
  }
  ASSERT_TRUE(store.Save());
}

bool NothingMovedAside(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find("corrupt") != std::string::npos) return false;
  return true;
}

class StoreTroubleTest : public ::testing::Test {
 protected:

  // Opens the store as the game would and checks the one line and what was loaded.
  void ExpectPlaysWithoutSaving(const char* says, bool loaded) {
    const std::string before = ReadFile(path_);
    Log::Capture log;
    SqliteStore store(path_);
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.Contains(path_.string())) << log.lines()[0];
    EXPECT_TRUE(log.Contains(says)) << log.lines()[0];
    EXPECT_TRUE(log.Contains("playing without saving")) << log.lines()[0];
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.Entries(), loaded ? kProfile : std::vector<KeyValueStore::Entry>{});
    // Play goes on in memory; saving fails quietly, the line already said why.
    store.SetInt("Profile_current_level", 8);
    EXPECT_EQ(store.GetInt("Profile_current_level", 0), 8);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(ReadFile(path_), before) << "the file was written";
    EXPECT_TRUE(NothingMovedAside(dir_));
  }

  // Once the trouble is gone the profile is there, whole, and saves.
  void ExpectSavesAgain() {
    Log::Capture log;
    SqliteStore store(path_);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.Entries(), kProfile);
    store.SetInt("Profile_current_level", 9);
    EXPECT_TRUE(store.Save());
  }

  test_support::TempFolder folder_;
  const fs::path& dir_ = folder_.path();
  const fs::path path_ = dir_ / "profile.db";
};

// A full disk at start (it used to move a healthy profile aside for good) and while playing.
TEST_F(StoreTroubleTest, FullDisk) {
  WriteProfile(path_);
  {
    FaultyDisk disk;
    disk.SetFull(true);
    ExpectPlaysWithoutSaving("disk", true);
  }
  ExpectSavesAgain();

  FaultyDisk disk;
  SqliteStore store(path_);
  ASSERT_TRUE(store.IsPersistent());
  disk.SetFull(true);
  Log::Capture log;
  store.SetString("Profile_name", "Bea");
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("changes kept in memory")) << log.lines()[0];
  disk.SetFull(false);
  EXPECT_TRUE(store.Save()) << "the next save after room is made writes what waited";
}

TEST_F(StoreTroubleTest, FullDiskWithoutAProfile) {
  FaultyDisk disk;
  disk.SetFull(true);
  Log::Capture log;
  SqliteStore store(path_);
  ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(log.Contains("playing without saving")) << log.lines()[0];
  EXPECT_FALSE(store.IsPersistent());
}

struct PermissionCase {
  const char* name;
  bool withProfile;
  fs::perms file, folder;
  const char* says;
};
void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

class StorePermissionTest : public StoreTroubleTest, public ::testing::WithParamInterface<PermissionCase> {};

// Read-only profiles used to be moved aside and the player sent back to level 1.
TEST_P(StorePermissionTest, LoadsAndPlaysWithoutSaving) {
  const PermissionCase& c = GetParam();
  if (c.withProfile) WriteProfile(path_);
  const std::string skipped = test_support::RunUnprivileged(dir_, [&] {
    if (c.withProfile) fs::permissions(path_, c.file);
    fs::permissions(dir_, c.folder);
    ExpectPlaysWithoutSaving(c.says, c.withProfile);
    if (c.withProfile) {
      fs::permissions(dir_, fs::perms::owner_all);
      fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
      ExpectSavesAgain();
    } else {
      EXPECT_FALSE(fs::exists(path_)) << "a file was made in a read-only folder";
    }
  });
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

constexpr fs::perms kReadOnly = fs::perms::owner_read;
constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;
constexpr fs::perms kOpen = fs::perms::owner_all;

INSTANTIATE_TEST_SUITE_P(
    Cases, StorePermissionTest,
    ::testing::Values(PermissionCase{"ReadOnlyFile", true, kReadOnly, kOpen, "the file is read-only"},
                      PermissionCase{"ReadOnlyFolder", true, kReadOnly | fs::perms::owner_write, kReadOnlyFolder,
                                     "cannot write it: attempt to write a readonly database"},
                      PermissionCase{"ReadOnlyFileAndFolder", true, kReadOnly, kReadOnlyFolder, "the file is read-only"},
                      PermissionCase{"ReadOnlyFolderWithoutAProfile", false, kReadOnly, kReadOnlyFolder,
                                     "cannot write the lock file"}),
    [](const ::testing::TestParamInfo<PermissionCase>& param) { return std::string(param.param.name); });

// The second window on one profile used to write its older profile over the first's win.
TEST_F(StoreTroubleTest, ASecondCopyReadsButNeverWrites) {
  WriteProfile(path_);
  SqliteStore first(path_);
  ASSERT_TRUE(first.IsPersistent());
  {
    ExpectPlaysWithoutSaving("another copy of the game is using it", true);
    first.SetInt("Profile_current_level", 12);  // the first copy wins while the second is open
    ASSERT_TRUE(first.Save());
    SqliteStore second(path_);
    second.SetInt("Profile_current_level", 1);
    EXPECT_FALSE(second.Save());
  }
  EXPECT_EQ(first.GetInt("Profile_current_level", 0), 12);
}

// A copy killed with the profile open leaves its lock file behind; the kernel has dropped the
// lock itself, and the next start takes it over.
TEST_F(StoreTroubleTest, ALockLeftByAKilledCopyIsTakenOver) {
  WriteProfile(path_);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SqliteStore store(path_);
    store.SetInt("Profile_current_level", 8);
    if (!store.IsPersistent() || !store.Save()) _exit(2);
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_FALSE(ReadFile(dir_ / "profile.db.lock").empty());

  Log::Capture log;
  SqliteStore store(path_);
  ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(log.Contains("took over the lock left by process " + std::to_string(child))) << log.lines()[0];
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("Profile_current_level", 0), 8);
}

// As root a followed link could write anywhere; it is never opened, whoever runs the game.
TEST_F(StoreTroubleTest, ALinkInTheFilesPlaceIsRefused) {
  const fs::path target = dir_ / "elsewhere";
  WriteProfile(target);
  const std::string before = ReadFile(target);
  for (const char* link : {"profile.db", "profile.db-wal", "profile.db-journal", "profile.db.lock"}) {
    SCOPED_TRACE(link);
    if (std::string(link) != "profile.db") WriteProfile(path_);
    fs::remove(dir_ / link);  // the lock file a clean close leaves
    fs::create_symlink(target, dir_ / link);
    Log::Capture log;
    {
      SqliteStore store(path_);
      ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
      EXPECT_TRUE(log.Contains((dir_ / link).string() + " is a symbolic link")) << log.lines()[0];
      EXPECT_FALSE(store.IsPersistent());
      EXPECT_TRUE(store.Entries().empty()) << "nothing is read through it either";
      store.SetInt("x", 1);
      EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(ReadFile(target), before);
    fs::remove(dir_ / link);
    fs::remove(path_);
  }
}

}  // namespace
}  // namespace engine

// The game's start-up with one bad file at a time: the steps the window game takes before its
// first frame (the pack, the store in the data folder, the first scene), run headless on a
// copy of the content. Each bad file must give exactly one line naming it and a sound
// fallback: a bad pack or template refuses the start, a bad store is moved aside for an
// empty profile, a data folder that cannot be written loads the profile and plays on without
// saving. Nothing crashes and nothing is deleted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "board/level.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/sqlite_store.h"
#include "engine/store.h"
#include "engine/templates.h"
#include "game/gameplay_setup.h"
#include "profile/user_profile_utils.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

using test_support::ReadFile;

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(size_t size) {
  std::mt19937 random(12);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

// A real profile with enough keys to span several pages, closed so every page is in the file.
void WriteRealStore(const fs::path& path) {
  engine::SqliteStore store(path);
  for (int i = 0; i < 400; ++i) store.SetString("key_" + std::to_string(i), std::string(100, 'a' + i % 26));
  ASSERT_TRUE(store.Save());
}

// Where a case puts the game: its content folder, its data folder, and the bad file.
struct Start {
  fs::path content;
  fs::path dataDir;
  fs::path badFile;
};

enum class Fallback { Refuse, FreshProfile, NoSaving };

struct BadFileCase {
  const char* name;
  std::function<void(Start&)> damage;
  Fallback fallback;
  bool needsChmod = false;  // root writes through a chmod, so such a case runs as another user
};
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

void PackNotJson(Start& s) {
  s.badFile = s.content / "levels" / "levels.json";
  std::string text = ReadFile(s.badFile);
  WriteAll(s.badFile, text.substr(0, text.size() / 2));
}
void PackRandomBytes(Start& s) {
  s.badFile = s.content / "levels" / "levels.json";
  WriteAll(s.badFile, RandomBytes(4096));
}
void PackWrongField(Start& s) {
  s.badFile = s.content / "levels" / "levels.json";
  WriteAll(s.badFile, R"([{"width": "six", "height": 6}])");
}
void PackOfAMillionNumbers(Start& s) {
  s.badFile = s.content / "levels" / "levels.json";
  std::string text = "[";
  for (int i = 0; i < 1'000'000; ++i) text += "1,";
  text.back() = ']';
  WriteAll(s.badFile, text);
}
void TemplateNotJson(Start& s) {
  s.badFile = s.content / "templates" / "AudioAssistant.json";
  WriteAll(s.badFile, "{\"name\": \"AudioAssistant\", \"components\": [");
}
void TemplateRandomBytes(Start& s) {
  s.badFile = s.content / "templates" / "SessionAssistant.json";
  WriteAll(s.badFile, RandomBytes(2048));
}
void StoreRandomBytes(Start& s) {
  s.badFile = s.dataDir / "profile.db";
  WriteAll(s.badFile, RandomBytes(8192));
}
void StoreTruncated(Start& s) {
  s.badFile = s.dataDir / "profile.db";
  WriteRealStore(s.badFile);
  fs::resize_file(s.badFile, fs::file_size(s.badFile) / 2 + 100);  // mid-page, past the header
}
void StoreHeaderOnly(Start& s) {
  s.badFile = s.dataDir / "profile.db";
  WriteRealStore(s.badFile);
  fs::resize_file(s.badFile, 100);
}
// As root a chmod does not stop writes, but no folder can be made under a regular file.
void DataDirUnderAFile(Start& s) {
  s.badFile = s.dataDir / "not-a-folder";
  WriteAll(s.badFile, "a file where the data folder should go");
  s.dataDir = s.badFile / "chipfall";
}

void DataDirReadOnly(Start& s) {
  s.badFile = s.dataDir / "profile.db";
  fs::permissions(s.dataDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

void DataDirReadOnlyWithProfile(Start& s) {
  WriteRealStore(s.dataDir / "profile.db");
  DataDirReadOnly(s);
}

class GameStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start.content = root / "content";
    start.dataDir = root / "data";
    fs::create_directories(start.dataDir);
    fs::copy(CHIPFALL_CONTENT_DIR, start.content, fs::copy_options::recursive);
    RegisterGameplay();
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    store.reset();
    engine::Templates::ClearCache();
  }

  // What main does before the first frame, in its order; false where it would refuse.
  bool StartGame() {
    engine::Resources::SetRoot(start.content.string());
    engine::Templates::ClearCache();
    Level::Reset();
    if (!Level::LoadPack(Level::PackPath())) return false;
    store = std::make_unique<engine::SqliteStore>(start.dataDir / "profile.db");
    engine::KeyValueStore::SetCurrent(store.get());
    return engine::Scene::LoadNow("Game");
  }

  test_support::TempFolder root;
  Start start;
  std::unique_ptr<engine::SqliteStore> store;
};

class BadFilesAtStartTest : public GameStartTest, public ::testing::WithParamInterface<BadFileCase> {
 protected:
  void Check(const BadFileCase& c);
};

TEST_P(BadFilesAtStartTest, OneLineNamingTheFileAndASoundFallback) {
  const BadFileCase& c = GetParam();
  if (!c.needsChmod) {
    Check(c);
    return;
  }
  // Root writes through a read-only folder: the case runs as a user the folder stops.
  if (std::string skipped = test_support::RunUnprivileged(root.path(), [&] { Check(c); }); !skipped.empty())
    GTEST_SKIP() << skipped;
}

void BadFilesAtStartTest::Check(const BadFileCase& c) {
  c.damage(start);
  ASSERT_FALSE(HasFailure());
  const std::string before = ReadFile(start.badFile);

  engine::Log::Capture log;
  const bool started = StartGame();

  ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
  const std::string& line = log.lines()[0];
  EXPECT_NE(line.find(start.badFile.string()), std::string::npos) << line;
  // A refused start is an error; a fallback the game plays on with, a warning.
  EXPECT_EQ(log.entries()[0].level, c.fallback == Fallback::Refuse ? engine::LogLevel::Error : engine::LogLevel::Warning)
      << line;

  switch (c.fallback) {
    case Fallback::Refuse:
      EXPECT_FALSE(started);
      EXPECT_EQ(ReadFile(start.badFile), before) << "the bad file was changed";
      break;
    case Fallback::FreshProfile: {
      ASSERT_TRUE(started);
      ASSERT_TRUE(store && store->IsPersistent());
      const fs::path aside = start.badFile.string() + ".corrupt-1";
      EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
      EXPECT_EQ(ReadFile(aside), before) << "the bad store was not moved aside whole";
      EXPECT_FALSE(store->HasKey("key_0"));
      EXPECT_EQ(UserProfileUtils::ReadProfileFromDevice(*store).currentLevel, UserProfile{}.currentLevel);
      // The fresh profile saves and reads back.
      store->SetInt("after_recovery", 7);
      EXPECT_TRUE(store->Save());
      engine::KeyValueStore::SetCurrent(nullptr);
      store.reset();
      engine::SqliteStore reopened(start.badFile);
      EXPECT_EQ(reopened.GetInt("after_recovery", 0), 7);
      break;
    }
    case Fallback::NoSaving:
      ASSERT_TRUE(started);
      ASSERT_TRUE(store);
      EXPECT_FALSE(store->IsPersistent());
      EXPECT_NE(line.find("without saving"), std::string::npos) << line;
      // A profile that can be read is the player's, even where it cannot be written.
      EXPECT_EQ(store->HasKey("key_0"), start.badFile.filename() == "profile.db" && !before.empty());
      // Play goes on in memory; saves fail quietly, the one line already said why.
      store->SetInt("after_start", 3);
      EXPECT_EQ(store->GetInt("after_start", 0), 3);
      EXPECT_FALSE(store->Save());
      EXPECT_FALSE(store->Save());
      EXPECT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
      if (fs::is_regular_file(start.badFile)) {
        EXPECT_EQ(ReadFile(start.badFile), before);
      }
      break;
  }
  if (!c.needsChmod) {
    EXPECT_TRUE(fs::exists(start.badFile)) << "the bad file was deleted";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFilesAtStartTest,
    ::testing::Values(BadFileCase{"PackCutInHalf", PackNotJson, Fallback::Refuse},
                      BadFileCase{"PackRandomBytes", PackRandomBytes, Fallback::Refuse},
                      BadFileCase{"PackWrongField", PackWrongField, Fallback::Refuse},
                      BadFileCase{"PackOfAMillionNumbers", PackOfAMillionNumbers, Fallback::Refuse},
                      BadFileCase{"TemplateCutShort", TemplateNotJson, Fallback::Refuse},
                      BadFileCase{"TemplateRandomBytes", TemplateRandomBytes, Fallback::Refuse},
                      BadFileCase{"StoreRandomBytes", StoreRandomBytes, Fallback::FreshProfile},
                      BadFileCase{"StoreTruncated", StoreTruncated, Fallback::FreshProfile},
                      BadFileCase{"StoreHeaderOnly", StoreHeaderOnly, Fallback::FreshProfile},
                      BadFileCase{"DataDirUnderAFile", DataDirUnderAFile, Fallback::NoSaving},
                      BadFileCase{"DataDirReadOnly", DataDirReadOnly, Fallback::NoSaving, true},
                      BadFileCase{"DataDirReadOnlyWithProfile", DataDirReadOnlyWithProfile, Fallback::NoSaving, true}),
    [](const ::testing::TestParamInfo<BadFileCase>& param) { return std::string(param.param.name); });

// The window game itself, where this build has it: a bad pack, or a bad template that only
// play would need, stops it before any window opens, with a failing status and the file named.
class WindowGameRefusesTest : public GameStartTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(WindowGameRefusesTest, BeforeAnyWindow) {
  const fs::path binary = fs::path(CHIPFALL_BINARY_DIR) / "chipfall";
  if (!fs::exists(binary)) GTEST_SKIP() << "no window build";
  GetParam().damage(start);
  const std::string before = ReadFile(start.badFile);
  test_support::RunOptions options;
  options.timeoutSeconds = 30;  // a game that does start is stopped rather than left running
  const test_support::ProgramRun run = test_support::RunProgram(
      {binary.string(), "--content", start.content.string(), "--data-dir", start.dataDir.string()}, options);
  const std::string text = run.out + run.err;
  ASSERT_FALSE(run.timedOut) << "the game started: " << text;
  EXPECT_EQ(run.status, 1) << text;
  EXPECT_NE(text.find(start.badFile.string()), std::string::npos) << text;
  EXPECT_NE(text.find("cannot start"), std::string::npos) << text;
  EXPECT_EQ(ReadFile(start.badFile), before);
  EXPECT_FALSE(fs::exists(start.dataDir / "profile.db")) << "a refused start still opened the store";
}

// No scene names it; only a level's first red chip would.
void PlayTemplateNotJson(Start& s) {
  s.badFile = s.content / "templates" / "SimpleChipRed.json";
  WriteAll(s.badFile, "{ broken");
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowGameRefusesTest,
                         ::testing::Values(BadFileCase{"PackCutInHalf", PackNotJson, Fallback::Refuse},
                                           BadFileCase{"PlayTemplateNotJson", PlayTemplateNotJson, Fallback::Refuse}),
                         [](const ::testing::TestParamInfo<BadFileCase>& param) { return std::string(param.param.name); });

}  // namespace

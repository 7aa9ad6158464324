/*
 * Checks how level records get into the registry, from holder objects in a scene, by a direct call
 * or from a pack file, and how loading a number makes its record the current one. The registry,
 * the current record and the hooks are reached through static functions, so they are not tied to
 * one test's fixture. The tests reuse numbers such as 1 and count on starting with an empty
 * registry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board/level.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "platform/headless/headless_platform.h"

namespace {

class LevelTest : public ::testing::Test {
 protected:
  // This runs before the fixture's members are destroyed, so the platform still exists during the
  // shutdown.
  void TearDown() override {
    engine::Runtime::Shutdown();
  }

  // The width serves as the record's mark: checks use it to tell which record landed under a
  // number.
  static LevelProfile Record(int width, int level = 0) {
    LevelProfile p;
    p.width = width;
    p.level = level;
    return p;
  }

  platform::HeadlessPlatform hp;
};

TEST_F(LevelTest, HoldersRegisterByTheirOrderAndRemoveThemselves) {
  engine::Object& container = engine::Scene::Create("Levels");
  // The stored numbers are ignored: the order gives them.
  for (int width : {4, 5, 6})
    engine::Scene::Create("Level", &container).Add<Level>(Record(width, 9));
  ASSERT_EQ(Level::all().size(), 3u);
  EXPECT_EQ(Level::all().at(1).width, 4);
  EXPECT_EQ(Level::all().at(2).width, 5);
  EXPECT_EQ(Level::all().at(3).width, 6);
  EXPECT_EQ(Level::all().at(3).level, 3);
  // The holders' removal is checked after a frame, not straight after they register.
  hp.Step();
  EXPECT_EQ(container.transform.childCount(), 0);
  EXPECT_EQ(Level::all().at(2).width, 5);  // the registry owns the records
}

TEST_F(LevelTest, ASecondRecordUnderATakenNumberIsRefused) {
  ASSERT_TRUE(Level::Register(Record(4, 1)));
  engine::Log::Capture log;
  EXPECT_FALSE(Level::Register(Record(7, 1)));
  EXPECT_TRUE(log.Contains("level 1 is already registered"));
  EXPECT_EQ(Level::all().at(1).width, 4);
}

TEST_F(LevelTest, LoadLevelSelectsTheRegisteredRecordAndStartsIt) {
  Level::Register(Record(4, 1));
  Level::Register(Record(5, 2));
  int started = 0;
  // The hook holds a reference to a local, so it is valid only while this test's body runs.
  Level::onLevelSelected() = [&started] { ++started; };

  Level::LoadLevel(2);
  EXPECT_EQ(LevelProfile::main(), &Level::all().at(2));  // the record itself, not a copy
  EXPECT_EQ(started, 1);

  Level::LoadLevel(4);  // not registered
  EXPECT_EQ(LevelProfile::main(), &Level::all().at(2));
  EXPECT_EQ(started, 1);
}

TEST_F(LevelTest, LoadLevelIsIgnoredWhileAPanelAnimates) {
  Level::Register(Record(4, 1));
  bool animating = true;
  int started = 0;
  // The hook is asked at the time of the call, so changing the local is enough to let the second
  // LoadLevel through.
  Level::panelAnimating() = [&animating] { return animating; };
  Level::onLevelSelected() = [&started] { ++started; };
  Level::LoadLevel(1);
  EXPECT_EQ(LevelProfile::main(), nullptr);
  EXPECT_EQ(started, 0);
  animating = false;
  Level::LoadLevel(1);
  EXPECT_EQ(LevelProfile::main(), &Level::all().at(1));
  EXPECT_EQ(started, 1);
}

TEST_F(LevelTest, LoadPackRegistersTheShippedLevelsInOrder) {
  engine::Log::Capture log;
  ASSERT_TRUE(Level::LoadPack(Level::PackPath())) << (log.lines().empty() ? "" : log.lines()[0]);
  EXPECT_TRUE(log.lines().empty());
  ASSERT_GE(Level::all().size(), 5u);
  for (const auto& [number, record] : Level::all()) EXPECT_EQ(record.level, number);
  EXPECT_EQ(Level::all().begin()->first, 1);
}

TEST_F(LevelTest, ABadPackRegistersNothingAndLogsItsLines) {
  auto path = std::filesystem::path(CHIPFALL_BINARY_DIR) / "level_test_bad_pack.json";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // LoadPack opens it. The first level is good and the second is not; one bad level must keep the
  // whole pack out.
  std::ofstream(path) << R"([{"width": 4}, {"width": 40}])";
  engine::Log::Capture log;
  EXPECT_FALSE(Level::LoadPack(path.string()));
  EXPECT_TRUE(Level::all().empty());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], path.string() + ": level 2: width: 40 is outside 1-18");
  std::filesystem::remove(path);
}

}  // namespace

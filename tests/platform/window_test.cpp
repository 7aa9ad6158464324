// The built game, run as a player would start it, with an offscreen display (and once more
// under Xvfb when it is installed).
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game_process.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Splits PATH at each colon and stops at the first folder where access with X_OK succeeds. An
// unset PATH is read as an empty string, so the loop never runs and the answer is false. Empty
// entries are passed over instead of being taken as the current folder.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

class WindowSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // CHIPFALL_BINARY_DIR is fixed when the test is built. Skipping in SetUp also keeps the test
    // body from running, so a build without the game reports skips instead of failures.
    game = fs::path(CHIPFALL_BINARY_DIR) / "chipfall";
    if (!fs::exists(game)) GTEST_SKIP() << "chipfall was not built";
  }

  // Runs the game with its profile under the test's folder, offscreen or under Xvfb.
  test_support::ProgramRun Run(std::vector<std::string> args, bool underXvfb = false) {
    std::vector<std::string> argv;
    // With -a, xvfb-run looks for a free display number, so parallel runs do not clash. The
    // 1280x1400 screen leaves room for the whole 720x1280 picture.
    if (underXvfb) argv = {"xvfb-run", "-a", "-s", "-screen 0 1280x1400x24"};
    // The game must come after the wrapper's own arguments, because xvfb-run takes what follows
    // them as the command to run.
    argv.push_back(game.string());
    argv.insert(argv.end(), args.begin(), args.end());
    test_support::RunOptions options = platform_test::GameRunOptions(!underXvfb);
    // Each test's temporary folder stands in for the user's data folder, so a run neither reads
    // nor changes the real profile of whoever runs the tests.
    options.env["XDG_DATA_HOME"] = (dir / "data").string();
    return test_support::RunProgram(argv, options);
  }

  // Checks the picture by size and by loose colour ranges, not against a reference image, so small
  // rendering differences do not fail it. A failed ASSERT leaves only this helper; the calling
  // test goes on.
  void ExpectDemoPicture(const fs::path& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in memory as r, g, b, a on either byte order, which the 4 * x indexing
    // below relies on. The result is a new surface, so the loaded one can go at once.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 720);
    EXPECT_EQ(rgba->h, 1280);
    std::set<Uint32> colours;
    std::map<std::string, int> seen;
    for (int y = 0; y < rgba->h; ++y) {
      // Rows are found by pitch, which is in bytes and may be more than 4 * w when rows are
      // padded.
      const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        int r = row[4 * x], g = row[4 * x + 1], b = row[4 * x + 2];
        colours.insert(Uint32(r) << 16 | Uint32(g) << 8 | Uint32(b));
        // The five ranges do not overlap, so a pixel is counted once at most. For example (240,
        // 150, 20) is orange only: its green is too high for red and its blue too low for white.
        if (r > 150 && g < 60 && b < 60) ++seen["red chip"];
        if (g > 130 && r < 100 && b < 90) ++seen["green chip"];
        if (b > 170 && r < 60 && g < 130) ++seen["blue chip"];
        if (r > 240 && g > 240 && b > 240) ++seen["white title"];
        if (r > 230 && g > 130 && g < 180 && b < 40) ++seen["orange button"];
      }
    }
    SDL_FreeSurface(rgba);
    // A blank or flat frame would have the right size too; the number of distinct colours rules it
    // out.
    EXPECT_GT(colours.size(), 50u);
    // A kind that was never seen is created here with a count of 0, so it fails the comparison
    // under its own name.
    for (const char* what : {"red chip", "green chip", "blue chip", "white title", "orange button"})
      EXPECT_GT(seen[what], 300) << what;
  }

  fs::path game;
  test_support::TempFolder dir;
};

TEST_F(WindowSmokeTest, TheDemoSceneRendersOffscreen) {
  fs::path png = dir / "out.png";
  test_support::ProgramRun r = Run({"--renderer", "software", "--scene", "Demo", "--screenshot", png.string(), "--frames", "10"});
  ASSERT_EQ(r.status, 0) << r.err;
  ExpectDemoPicture(png);
  EXPECT_TRUE(fs::exists(dir / "data" / "chipfall" / "profile.db"));  // the store was opened
}

TEST_F(WindowSmokeTest, TheDemoSceneRendersUnderXvfb) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path png = dir / "xvfb.png";
  test_support::ProgramRun r = Run({"--renderer", "software", "--scene", "Demo", "--screenshot", png.string(), "--frames", "10"}, true);
  ASSERT_EQ(r.status, 0) << r.err;
  ExpectDemoPicture(png);
}

TEST_F(WindowSmokeTest, TheDataDirHoldsTheProfile) {
  fs::path data = dir / "elsewhere";
  test_support::ProgramRun r = Run({"--renderer", "software", "--scene", "Demo", "--screenshot", (dir / "x.png").string(),
                     "--frames", "1", "--data-dir", data.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // The profile lies directly in the given folder, with no "chipfall" folder between as there is
  // under XDG_DATA_HOME.
  EXPECT_TRUE(fs::exists(data / "profile.db"));
}

TEST_F(WindowSmokeTest, ASceneThatDoesNotLoadStopsTheStart) {
  fs::path png = dir / "never.png";
  test_support::ProgramRun r = Run({"--renderer", "software", "--scene", "NoSuchScene", "--screenshot", png.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("NoSuchScene"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(png));
}

TEST_F(WindowSmokeTest, ABrokenLevelPackStopsTheStartWithItsFaults) {
  // A content folder whose pack has one bad level; the scenes themselves are fine.
  fs::path content = dir / "content";
  // The pack is broken in a copy, since the content folder is shared by the other tests.
  fs::copy(fs::path(CHIPFALL_CONTENT_DIR), content, fs::copy_options::recursive);
  {
    // The inner block closes the stream, and so flushes the file, before the game is started to
    // read it.
    std::ofstream pack(content / "levels" / "levels.json", std::ios::trunc);
    // This is valid JSON, so the start has to fail on the level's value and not on parsing. The
    // message counts levels from 1.
    pack << R"([{"width": 5, "height": 5, "chipCount": 9}])";
  }
  fs::path png = dir / "never.png";
  test_support::ProgramRun r = Run({"--renderer", "software", "--content", content.string(), "--scene", "Demo", "--screenshot",
                     png.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("level 1: chipCount"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(png));
}

TEST_F(WindowSmokeTest, CommandLineMistakesExitWithTwo) {
  test_support::ProgramRun r = Run({"--no-such-flag"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--no-such-flag"), std::string::npos);
  // One newline means the mistake is reported in a single line. Status 2 sets it apart from a
  // start that fails on its content, which gives 1.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(Run({"--help"}).status, 0);
}

}  // namespace

#include "platform/sdl/sdl_window.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/draw_list.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/time.h"

using engine::DrawItem;
using engine::DrawList;

namespace {

// This binary installs no render hook, so what a component writes into the frame's list in
// its Update is what the window draws.
struct Painter : engine::Component {
  bool moving = false;
  long quitAt = 30;
  void Update() override {
    DrawItem rect;
    rect.kind = DrawItem::Kind::Rect;
    rect.center = {moving ? static_cast<float>(engine::Time::frameCount() % 100) : 50.0f, 50};
    rect.size = {20, 20};
    rect.color = {1, 0, 0, 1};
    DrawList::Current().items = {rect};
    if (engine::Time::frameCount() == quitAt) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
};

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DrawList::Current() = DrawList{};
    options.width = 200;
    options.height = 300;
    options.softwareRenderer = true;
    options.fitToDisplay = false;
    ASSERT_TRUE(window.Open(options));
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    DrawList::Current() = DrawList{};
  }
  platform::WindowOptions options;
  platform::SdlWindow window;
};

TEST_F(SdlWindowTest, TheScreenHasTheWindowsPixelSize) {
  EXPECT_EQ(engine::Screen::width(), 200);
  EXPECT_EQ(engine::Screen::height(), 300);
}

TEST_F(SdlWindowTest, AStillFrameIsNotDrawnAgainAndFramesKeepTheirPace) {
  engine::Scene::Create("painter").Add<Painter>();
  Uint64 start = SDL_GetTicks64();
  window.Run();
  Uint64 elapsed = SDL_GetTicks64() - start;
  EXPECT_EQ(engine::Time::frameCount(), 30);
  EXPECT_LE(window.presentedFrames(), 3);  // the first frame, and perhaps an expose
  EXPECT_GE(elapsed, 350u);                // 30 frames at 60 a second, not as fast as it can
}

TEST_F(SdlWindowTest, AChangingFrameIsDrawnEveryTime) {
  engine::Scene::Create("painter").Add<Painter>().moving = true;
  window.Run();
  EXPECT_GE(window.presentedFrames(), 29);
}

TEST_F(SdlWindowTest, AResolutionRequestResizesTheWindow) {
  engine::Screen::SetResolution(150, 180, true);
  engine::Scene::Create("painter").Add<Painter>().quitAt = 3;
  window.Run();
  EXPECT_EQ(engine::Screen::width(), 150);
  EXPECT_EQ(engine::Screen::height(), 180);
}

TEST_F(SdlWindowTest, CaptureSavesTheLastFrameAsAPng) {
  engine::Scene::Create("painter").Add<Painter>().quitAt = -1;
  auto png = std::filesystem::temp_directory_path() / ("chipfall_capture_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(window.Capture(5, png.string()));
  EXPECT_EQ(engine::Time::frameCount(), 5);
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(rgba->w, 200);
  EXPECT_EQ(rgba->h, 300);
  // The red rect sits 50 px above the bottom edge.
  const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (300 - 1 - 50) * rgba->pitch + 50 * 4;
  EXPECT_GT(p[0], 200);
  EXPECT_LT(p[1], 50);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(png);
}

TEST_F(SdlWindowTest, ACaptureToAnUnwritablePlaceFails) {
  EXPECT_FALSE(window.Capture(1, "/nonexistent-folder/x.png"));
}

}  // namespace

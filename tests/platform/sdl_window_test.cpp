/*
 * Runs the window's loop on SDL's offscreen video driver with a software renderer, so no display
 * is needed. The fixture opens a 200 x 300 window before each test; most tests then fill the scene
 * through MakeScene and hand control to Run or Capture. Run comes back once Driver has pushed
 * SDL's quit event, while Capture stops after the frames it is given.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/camera.h"
#include "engine/engine_setup.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "support/temp_folder.h"

namespace {

// Ends the window's loop at a given frame, and moves a sprite each frame when asked.
struct Driver : engine::Component {
  bool moving = false;
  long quitAt = 30;
  engine::Ref<engine::Object> sprite;
  void Update() override {
    long frame = engine::Time::frameCount();
    // At 100 pixels a unit a step of 0.01 is one pixel: x goes from -0.5 to -0.41 and then jumps
    // back, so no two frames in a row look alike.
    if (moving && sprite) sprite->transform.localPosition.x = -0.5f + static_cast<float>(frame % 10) * 0.01f;
    if (frame == quitAt) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
};

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video starts, so it must be set before Open; the 1 replaces
    // a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::RegisterRuntime();
    engine::Resources::SetRoot(CHIPFALL_TEST_DATA);
    options.width = 200;
    options.height = 300;
    options.softwareRenderer = true;
    options.fitToDisplay = false;
    ASSERT_TRUE(window.Open(options));
  }
  // A 200 x 300 view at 100 pixels a unit, with a 64-pixel red square centred 50 pixels from
  // the lower-left corner.
  Driver& MakeScene() {
    auto& camera = engine::Scene::Create("camera").Add<engine::Camera>();
    camera.orthographicSize = 1.5f;
    camera.backgroundColor = {0, 0, 0, 1};
    engine::Object& square = engine::Scene::Create("square");
    square.Add<engine::SpriteRenderer>().sprite.name = "solid";
    // The view is 2 x 1.5 = 3 units high over 300 pixels; from its centre at (100, 150), half a
    // unit left and one down is (50, 50).
    square.transform.localPosition = {-0.5f, -1};
    auto& driver = engine::Scene::Create("driver").Add<Driver>();
    driver.sprite = engine::Ref<engine::Object>(square);
    return driver;
  }
  // Fixture members are destroyed after TearDown, so the engine shuts down while the window still
  // exists.
  void TearDown() override { engine::Runtime::Shutdown(); }
  platform::WindowOptions options;
  platform::SdlWindow window;
};

TEST_F(SdlWindowTest, TheScreenHasTheWindowsPixelSize) {
  EXPECT_EQ(engine::Screen::width(), 200);
  EXPECT_EQ(engine::Screen::height(), 300);
}

TEST_F(SdlWindowTest, AStillFrameIsNotDrawnAgainAndFramesKeepTheirPace) {
  MakeScene();
  Uint64 start = SDL_GetTicks64();
  window.Run();
  Uint64 elapsed = SDL_GetTicks64() - start;
  EXPECT_EQ(engine::Time::frameCount(), 30);
  EXPECT_LE(window.presentedFrames(), 3);  // the first frame, and perhaps an expose
  // Thirty frames at 30 a second take about 1000 ms; 800 leaves some slack, yet a loop running at
  // 60 would need only 500 and fail.
  EXPECT_GE(elapsed, 800u);                // a still screen is looked at 30 times a second
}

TEST_F(SdlWindowTest, AChangingFrameIsDrawnEveryTime) {
  MakeScene().moving = true;
  window.Run();
  EXPECT_GE(window.presentedFrames(), 29);
}

TEST_F(SdlWindowTest, AResolutionRequestResizesTheWindow) {
  engine::Screen::SetResolution(150, 180, true);
  MakeScene().quitAt = 3;
  window.Run();
  EXPECT_EQ(engine::Screen::width(), 150);
  EXPECT_EQ(engine::Screen::height(), 180);
}

TEST_F(SdlWindowTest, TheScreenSaverIsHeldOffOnlyWhenTheGameAsks) {
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  engine::Screen::SetNeverSleep(true);
  MakeScene().quitAt = 2;
  window.Run();
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  engine::Screen::SetNeverSleep(false);
}

TEST_F(SdlWindowTest, CaptureSavesTheLastFrameAsAPng) {
  // Capture counts its own frames, and no frame has the number -1, so Driver never pushes a quit
  // here.
  MakeScene().quitAt = -1;
  test_support::TempFolder dir;
  const std::filesystem::path png = dir / "capture.png";
  ASSERT_TRUE(window.Capture(5, png.string()));
  EXPECT_EQ(engine::Time::frameCount(), 5);
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(rgba->w, 200);
  EXPECT_EQ(rgba->h, 300);
  // The red square's centre.
  const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (300 - 1 - 50) * rgba->pitch + 50 * 4;
  // RGBA32 puts the bytes in the order red, green, blue, alpha on every machine, so p[0] is red
  // and p[1] green.
  EXPECT_GT(p[0], 200);
  EXPECT_LT(p[1], 50);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
}

TEST_F(SdlWindowTest, ACaptureToAnUnwritablePlaceFails) {
  EXPECT_FALSE(window.Capture(1, "/nonexistent-folder/x.png"));
}

}  // namespace

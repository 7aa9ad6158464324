// The game camera: its playing place by the screen's shape, and the glide onto the board.
#include <gtest/gtest.h>

#include "board/game_camera.h"
#include "board/swap_register.h"
#include "engine/camera.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "platform/headless/headless_platform.h"
#include "services/ui_assistant.h"

namespace {

using engine::Vec2;

// The headless platform is a member, so it exists before SetUp runs and is still there when
// TearDown shuts the runtime down.
class GameCameraTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSwapInput(); }
  void TearDown() override { engine::Runtime::Shutdown(); }

  GameCamera& MakeCamera() {
    engine::Object& o = engine::Scene::Create("Main Camera");
    o.Add<engine::Camera>();
    return o.Add<GameCamera>();
  }
  static Vec2 Position(const GameCamera& c) { return c.transform().position(); }

  platform::HeadlessPlatform hp;
};

TEST_F(GameCameraTest, ThePlayingPlaceFollowsTheScreensShape) {
  struct Case {
    int w, h;
    float x, y;
  };
  // The offsets are fractions of 5.7: upright gives y = -0.034 * 5.7 = -0.1938, and 1920x1080
  // gives x = -0.075 * 5.7 * 16 / 9 = -0.76.
  const Case cases[] = {
      {720, 1280, 0, -0.034f * 5.7f},
      {1920, 1080, -0.075f * 5.7f * 16 / 9, 0},  // between the header's column and the boosters
      {1000, 1000, 0, -0.034f * 5.7f},           // square counts as upright
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.w, c.h);
    GameCamera& camera = MakeCamera();
    EXPECT_EQ(GameCamera::main(), &camera);
    EXPECT_EQ(camera.cam.get(), camera.object().Get<engine::Camera>());
    const engine::Vec3 place = camera.PlayingPlace();
    EXPECT_NEAR(place.x, c.x, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(place.y, c.y, 1e-5f) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(place.z, -10);
    // Removal is deferred, so a frame is run to let it happen before the next case makes its own
    // camera, and before the check that main() is null again.
    engine::Scene::Destroy(&camera.object());
    hp.Step();
  }
  EXPECT_EQ(GameCamera::main(), nullptr);
}

TEST_F(GameCameraTest, GlidesOntoTheBoardOnceInRealTime) {
  GameCamera& camera = MakeCamera();
  camera.ShowField();
  EXPECT_TRUE(camera.playing);
  engine::Time::SetTimeScale(0);  // a paused game still brings the board in
  const engine::Vec3 target = camera.PlayingPlace();
  int frames = 0;
  float lastY = 10;
  float slowest = 10, fastest = 0;
  // Comparing floats exactly works here because the glide ends on the target itself; the frame cap
  // keeps a glide that never lands from hanging the test.
  while (Position(camera).y != target.y && frames < 200) {
    hp.Step();
    ++frames;
    const float step = lastY - Position(camera).y;
    EXPECT_GE(step, 0) << "frame " << frames;
    EXPECT_FLOAT_EQ(Position(camera).x, 0);
    // The first step is left out because it is measured from the assumed height of 10, and the
    // last because the target cuts it short.
    if (frames > 1 && Position(camera).y != target.y) slowest = std::min(slowest, step), fastest = std::max(fastest, step);
    lastY = Position(camera).y;
  }
  // About 0.8 s: ln(11) / 3 seconds in the continuous limit.
  EXPECT_GE(frames, 44);
  // ln(11) / 3 is about 0.8 s, or 48 frames at 60 a second, so the bounds allow four frames either
  // way.
  EXPECT_LE(frames, 52);
  EXPECT_GT(fastest, 5 * slowest) << "slow at both ends, fast in the middle";
  EXPECT_FLOAT_EQ(Position(camera).y, target.y);

  // A spot well off the playing place, so that a second glide would show as movement.
  camera.transform().SetPosition({3, 3});
  camera.ShowField();
  hp.Run(5);
  EXPECT_EQ(Position(camera), (Vec2{3, 3})) << "a camera in play does not glide again";
}

TEST_F(GameCameraTest, AResizedScreenMovesOnlyAPlayingCamera) {
  GameCamera& camera = MakeCamera();
  // Read before the first resize, to check at the end that going back to an upright screen
  // restores the same size.
  const float upright = camera.cam->orthographicSize;
  engine::Screen::SetSize(1920, 1080);
  UIAssistant::onScreenResize().Invoke();
  EXPECT_FLOAT_EQ(camera.cam->orthographicSize, camera.landscapeSize) << "the board as tall as the window allows";
  EXPECT_EQ(Position(camera), (Vec2{0, 0})) << "not brought to the board yet";

  // Setting the flag directly avoids ShowField's glide, so the resize handler alone accounts for
  // the new position.
  camera.playing = true;
  engine::Screen::SetSize(720, 1280);
  UIAssistant::onScreenResize().Invoke();
  EXPECT_NEAR(Position(camera).x, 0, 1e-6f);
  EXPECT_NEAR(Position(camera).y, -0.034f * 5.7f, 1e-6f);
  EXPECT_FLOAT_EQ(camera.cam->orthographicSize, upright);

  camera.HideField();
  hp.Step();
  EXPECT_NEAR(Position(camera).y, -0.034f * 5.7f, 1e-6f) << "hiding leaves the camera where it is";
  EXPECT_TRUE(camera.playing);
}

}  // namespace

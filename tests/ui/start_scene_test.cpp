/*
 * Runs the start screen without a display, from loading its scene to the arrival of the game
 * scene. The fixture registers the scene builders, loads "Start" and keeps its InitController; the
 * tests then step frames and watch the cover's alpha, the recorded sounds and the active scene's
 * name. Registration comes before the load, and the runtime is shut down after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "platform/headless/audio_recorder.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/scripted_input.h"
#include "ui/init_controller.h"
#include "ui/start_register.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// The game scene comes later; here it is one marker object, so the switch can be seen.
void AddGameStub() {
  // SetUp runs again for each test in the process, so this flag keeps a second copy of the builder
  // from being added.
  static bool added = false;
  if (added) return;
  added = true;
  Scene::AddBuilder([](const std::string& name) {
    if (name != InitController::kGameScene) return Scene::Built::NotMine;
    Scene::Create("GameStub");
    return Scene::Built::Done;
  });
}

class StartSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStartScreen();
    AddGameStub();
    ASSERT_TRUE(Scene::LoadNow("Start"));
    controller = Scene::FindFirst<InitController>();
    // A failed ASSERT in SetUp skips the test body, so the helpers below can dereference these
    // pointers unchecked.
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->darkPanelGroup.get(), nullptr);
    ASSERT_NE(controller->startBtn.get(), nullptr);
  }
  void TearDown() override { Runtime::Shutdown(); }

  Object& Cover() const { return controller->darkPanelGroup->object(); }
  float Alpha() const { return controller->darkPanelGroup->alpha; }
  Vec2 ButtonCenter() const { return controller->startBtn->Get<RectTransform>()->ScreenRect().center(); }
  void FadeIn() { ASSERT_TRUE(hp.RunUntil([this] { return !Cover().activeSelf(); }, 60)); }

  platform::AudioRecorder recorder;
  platform::HeadlessPlatform hp;  // 1/60 s frames
  InitController* controller = nullptr;
};

TEST_F(StartSceneTest, FadesInOverHalfASecondThenPlaysTheJingle) {
  EXPECT_FLOAT_EQ(Alpha(), 1);
  hp.Step();
  ResolutionRequest request;
  ASSERT_TRUE(Screen::TakeResolutionRequest(request));
  EXPECT_EQ(request.width, 1080);
  EXPECT_EQ(request.height, 1920);
  EXPECT_TRUE(request.fullscreen);

  EXPECT_GT(Alpha(), 0);
  EXPECT_LT(Alpha(), 1);
  EXPECT_TRUE(recorder.played().empty());
  float before = Alpha();
  hp.Step();
  EXPECT_LT(Alpha(), before);

  FadeIn();
  // The tolerance of 0.05 s is three frames of 1/60 s either way.
  EXPECT_NEAR(Time::time(), 0.5, 0.05);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_THAT(recorder.played(), ElementsAre("StartJingle"));
  hp.Run(30);
  EXPECT_THAT(recorder.played(), ElementsAre("StartJingle"));
  EXPECT_EQ(Scene::activeName(), "Start");
}

TEST_F(StartSceneTest, TheCoverCatchesATapDuringTheFadeIn) {
  platform::ScriptedInput script;
  script.Wait(2).Tap(platform::ScriptPoint::Screen(ButtonCenter()));
  FadeIn();
  // A press that reached the button would have made it non-interactable, as the next test shows.
  EXPECT_TRUE(controller->startBtn->interactable);
  // A full second is twice the fade-out's length, so a load started by the tap would have shown by
  // now.
  hp.Run(60);
  EXPECT_EQ(Scene::activeName(), "Start");
}

TEST_F(StartSceneTest, StartButtonFadesOutAndThenLoadsTheGame) {
  FadeIn();
  platform::ScriptedInput script;
  script.Tap(platform::ScriptPoint::Screen(ButtonCenter()));
  hp.Run(2);
  EXPECT_FALSE(controller->startBtn->interactable);
  EXPECT_TRUE(Cover().activeSelf());
  EXPECT_GT(Alpha(), 0);
  EXPECT_LT(Alpha(), 1);

  // Read two frames after the tap was scripted, which the tolerance of three frames below absorbs.
  double pressed = Time::time();
  Log::Capture log;
  ASSERT_TRUE(hp.RunUntil([] { return Scene::activeName() == "Game"; }, 60));
  EXPECT_NEAR(Time::time() - pressed, 0.5, 0.05);
  EXPECT_EQ(Scene::Find("Canvas"), nullptr);  // the start screen went with its scene
  EXPECT_EQ(Scene::FindFirst<InitController>(), nullptr);
  // The streamed message is evaluated only on failure, when the log holds at least the matching
  // line, so front() is not called on an empty list.
  EXPECT_FALSE(log.Contains("could not be loaded")) << log.lines().front();
}

TEST_F(StartSceneTest, StartingBeforeTheFadeInEndsStillReachesTheGame) {
  // Five frames are about 0.08 s, well inside the half-second fade-in. The call below goes
  // straight to the controller, since the cover would catch a tap.
  hp.Run(5);
  controller->GoToSelectMapScene();
  ASSERT_TRUE(hp.RunUntil([] { return Scene::activeName() == "Game"; }, 60));
  EXPECT_TRUE(recorder.played().empty());  // the fade-in never finished
}

}  // namespace

/*
 * Checks how a background image picks up its picture and how its box changes to suit the shape of
 * the screen. Each test chooses a picture through the shared FieldBackground::background() and
 * then switches the holder on, which is when the picture is loaded and the box is set. Later
 * changes arrive through the screen resize notification of UIAssistant. Results are read back as
 * the image's screen rectangle and sprite name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/ui.h"
#include "platform/headless/headless_platform.h"
#include "services/ui_assistant.h"
#include "ui/field_background.h"
#include "ui/start_register.h"

using namespace engine;

namespace {

// A canvas at 1080 x 1920 units with the background stretched over it.
class FieldBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStartScreen();
    Resources::SetRoot(std::string(CHIPFALL_TEST_DATA) + "/background");
    Screen::SetSize(1080, 1920);
    // Starts with no picture chosen, so a test that sets none gets the no-picture case.
    FieldBackground::background() = {};
    Object& canvas = Scene::Create("Canvas");
    canvas.Add<Canvas>().referenceResolution = {1080, 1920};
    holder = &Scene::Create("Background", &canvas);
    // Kept off until a test has chosen its picture, because switching on triggers the load.
    holder->SetActive(false);
    holder->Add<RectTransform>().Stretch();
    holder->Add<Image>().preserveAspect = true;
    background = &holder->Add<FieldBackground>();
  }
  void TearDown() override {
    Runtime::Shutdown();
  }
  Rect Box() const { return holder->Get<RectTransform>()->ScreenRect(); }
  const std::string& Shown() const { return holder->Get<Image>()->sprite.name; }

  Object* holder = nullptr;
  FieldBackground* background = nullptr;
  platform::HeadlessPlatform hp;
};

TEST_F(FieldBackgroundTest, AScreenNarrowerThanThePictureWidensTheImage600UnitsEachSide) {
  FieldBackground::background() = {"Square1024"};  // a = 1 > s = 0.5625
  holder->SetActive(true);
  EXPECT_EQ(Shown(), "Square1024");
  EXPECT_EQ(Box(), (Rect{-600, 0, 1080 + 1200, 1920}));
}

TEST_F(FieldBackgroundTest, AScreenWiderThanThePictureTallensTheImage600UnitsEachEnd) {
  FieldBackground::background() = {"Tall512x2048"};  // a = 0.25 < s = 0.5625
  holder->SetActive(true);
  EXPECT_EQ(Box(), (Rect{0, -600, 1080, 1920 + 1200}));
}

// The sprite is set by hand here, so the test can tell an untouched image from a cleared one.
TEST_F(FieldBackgroundTest, WithoutAPictureNothingChanges) {
  holder->Get<Image>()->sprite = {"Square1024"};
  holder->SetActive(true);
  EXPECT_EQ(Box(), (Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(Shown(), "Square1024");
}

TEST_F(FieldBackgroundTest, AMissingPictureIsLoggedAndLeavesTheImageAlone) {
  FieldBackground::background() = {"NoSuchPicture"};
  Log::Capture log;
  holder->SetActive(true);
  EXPECT_TRUE(log.Contains("NoSuchPicture"));
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Box(), (Rect{0, 0, 1080, 1920}));
}

TEST_F(FieldBackgroundTest, ReloadsWhenTheScreenTurnsAndWhenThePictureChanges) {
  Scene::Create("UI").Add<UIAssistant>();
  FieldBackground::background() = {"Square1024"};
  holder->SetActive(true);
  hp.Step();
  Screen::SetSize(1920, 1080);  // now wider than the square picture
  hp.Step();
  float scale = Scene::FindFirst<Canvas>()->scaleFactor();
  // The margin is 600 canvas units, while ScreenRect is in pixels. The scale is 1 at 1080 x 1920
  // but may differ once turned, so it is read from the canvas.
  EXPECT_EQ(Box(), (Rect{0, -600 * scale, 1920, 1080 + 1200 * scale}));

  // The map picks another picture and raises the resize notification itself.
  FieldBackground::background() = {"Tall512x2048"};
  Screen::SetSize(1080, 1920);
  // No frame is run after this call: the listener must have reloaded by the time Invoke returns.
  UIAssistant::onScreenResize().Invoke();
  EXPECT_EQ(Shown(), "Tall512x2048");
  EXPECT_EQ(Box(), (Rect{0, -600, 1080, 1920 + 1200}));
}

}  // namespace

// The demo scene played headless: it loads cleanly, settles, and its button plays the sound
// and bounces the chip again.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/animation.h"
#include "engine/draw_list.h"
#include "engine/engine_setup.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/ui.h"
#include "platform/headless/audio_recorder.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/demo_button.h"

using engine::DrawItem;

namespace {

class DemoSceneTest : public ::testing::Test {
 protected:
  // The fixture's members are built before SetUp and destroyed after TearDown, so Shutdown runs
  // while both still exist.
  void SetUp() override {
    engine::RegisterRuntime();
    platform::RegisterDemo();
    engine::Screen::SetSize(720, 1280);
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
  }
  // Press and release are queued together at one point, then Run lets them be handled, so callers
  // can check the effect straight away.
  void Click(engine::Vec2 at) {
    engine::Input::QueueMouseButton(0, true, at);
    engine::Input::QueueMouseButton(0, false, at);
    hp.Run(3);
  }
  platform::HeadlessPlatform hp;
  platform::AudioRecorder audio;
};

TEST_F(DemoSceneTest, LoadsWithoutAComplaintAndShowsEveryKindOfItem) {
  engine::Log::Capture cap;
  ASSERT_TRUE(engine::Scene::LoadNow("Demo"));
  hp.Run(2);
  // The streamed front() is evaluated only when the check fails, so it is not called on an empty
  // list.
  EXPECT_TRUE(cap.lines().empty()) << cap.lines().front();
  // A set drops repeats, so its size is the number of different kinds drawn, however many items
  // share one.
  std::set<DrawItem::Kind> kinds;
  for (const DrawItem& item : engine::DrawList::Current().items) {
    kinds.insert(item.kind);
    if (item.kind == DrawItem::Kind::Sprite) {
      EXPECT_TRUE(engine::Resources::HasSprite(item.sprite)) << item.sprite;
    }
  }
  EXPECT_EQ(kinds.size(), 4u);  // sprites, the progress bar's back, the zigzag, texts
}

TEST_F(DemoSceneTest, TheBounceEndsAndTheButtonPlaysItAgainWithTheSound) {
  ASSERT_TRUE(engine::Scene::LoadNow("Demo"));
  auto* chip = engine::Scene::Find("RedChip");
  ASSERT_NE(chip, nullptr);
  // The first bounce has to be over before the click, or the last IsPlaying check could pass on
  // what is left of it instead of on a new start.
  hp.Run(150);
  EXPECT_FALSE(chip->Get<engine::Animation>()->IsPlaying());  // so the scene comes to rest

  auto* button = engine::Scene::Find("Canvas/SoundButton");
  ASSERT_NE(button, nullptr);
  Click(button->Get<engine::RectTransform>()->ScreenRect().center());
  auto played = audio.played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "DemoBlip"), 1);
  EXPECT_TRUE(chip->Get<engine::Animation>()->IsPlaying());

  // Forgets the blip from the first click, so an empty list afterwards shows that the second click
  // made no sound.
  audio.Clear();
  Click({20, 20});  // beside the button
  EXPECT_TRUE(audio.played().empty());
}

}  // namespace

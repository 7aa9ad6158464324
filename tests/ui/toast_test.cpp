/*
 * Checks where a toast is placed, what it says and how long it lives. The tests call
 * Toast::ShowMessage directly and inspect the object it returns, or hold it in a Ref and step the
 * headless platform until the Ref turns empty. Steps last 0.125 s, so lifetimes are measured to
 * within one step.
 */
#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "platform/headless/headless_platform.h"
#include "services/toast.h"
#include "ui/start_register.h"

using namespace engine;

namespace {

class ToastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStartScreen();
    Screen::SetSize(720, 1280);  // one pixel per canvas unit
  }
  void TearDown() override { Runtime::Shutdown(); }

  // Relies on the panel being the toast's first child; the text sits two levels further down,
  // again along first children.
  static Object& PanelNamed(Object& toast) { return *toast.transform.GetChild(0); }
  platform::HeadlessPlatform hp{0.125f};
};

TEST_F(ToastTest, ABottomToastSits100UnitsAboveTheBottomEdgeWithItsText) {
  Object* toast = Toast::ShowMessage("Ads not ready!", Toast::Position::bottom, Toast::Time::twoSecond);
  ASSERT_NE(toast, nullptr);
  Object& panel = PanelNamed(*toast);
  const Text* label = panel.transform.GetChild(0)->transform.GetChild(0)->Get<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Ads not ready!");
  auto* rect = panel.Get<RectTransform>();
  EXPECT_EQ(rect->anchorMin, (Vec2{0.5f, 0}));
  EXPECT_EQ(rect->anchorMax, (Vec2{0.5f, 0}));
  EXPECT_FLOAT_EQ(rect->ScreenRect().center().y, 100);
}

TEST_F(ToastTest, ATopToastSits100UnitsBelowTheTopEdge) {
  Object* toast = Toast::ShowMessage("Hello", Toast::Position::top, Toast::Time::oneSecond);
  ASSERT_NE(toast, nullptr);
  auto* rect = PanelNamed(*toast).Get<RectTransform>();
  EXPECT_EQ(rect->anchorMin, (Vec2{0.5f, 1}));
  EXPECT_EQ(rect->anchoredPosition, (Vec2{0.5f, -100}));
  // The anchor is at the top edge, y = 1280, and the offset of -100 puts the center at 1180.
  EXPECT_FLOAT_EQ(rect->ScreenRect().center().y, 1280 - 100);
}

TEST_F(ToastTest, AToastGoesAwayAfterItsTimeEvenWhileTheGameIsPaused) {
  struct Case {
    Toast::Time time;
    double seconds;
  };
  for (const Case& c : {Case{Toast::Time::threeSecond, 3}, Case{Toast::Time::twoSecond, 2},
                        Case{Toast::Time::oneSecond, 1}}) {
    // With game time stopped, the toast can run out only if it counts unscaled time, which is also
    // the clock read below.
    Time::SetTimeScale(0);
    // The Ref turns false once the toast is destroyed, where a raw pointer would dangle.
    Ref<Object> toast(Toast::ShowMessage("x", Toast::Position::bottom, c.time));
    ASSERT_TRUE(toast);
    double shown = Time::unscaledTime();
    ASSERT_TRUE(hp.RunUntil([&] { return !toast; }, 40));
    // 0.13 is just over one step of 0.125 s, so the toast may go one step early or late.
    EXPECT_NEAR(Time::unscaledTime() - shown, c.seconds, 0.13) << c.seconds;
    Time::SetTimeScale(1);
  }
}

TEST_F(ToastTest, TwoToastsKeepTheirOwnTimes) {
  Ref<Object> longer(Toast::ShowMessage("a", Toast::Position::top, Toast::Time::threeSecond));
  Ref<Object> shorter(Toast::ShowMessage("b", Toast::Position::bottom, Toast::Time::oneSecond));
  hp.Run(12);  // 1.5 s
  EXPECT_FALSE(shorter);
  EXPECT_TRUE(longer);
  // 24 steps make exactly 3 s, so the longer toast has to go on the step that reaches its time.
  hp.Run(12);
  EXPECT_FALSE(longer);
}

}  // namespace

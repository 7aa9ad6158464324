/*
 * Checks the board's small helpers and its easing curves against tables of known answers, and the
 * WaitFor routine against counted frames. The helper and curve tests are plain calls that need no
 * engine running. The WaitFor tests share a fixture that starts the routine on a component and
 * steps a headless platform until the routine's handle stops running. Their expected values are
 * therefore exact frame counts, which depend on the platform's fixed time step and on the current
 * time scale.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/easing_functions.h"
#include "board/game_utils.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "platform/headless/headless_platform.h"

namespace {

// One direction by its raw number, with the expected offset, opposite, and horizontal and vertical
// parts. A straight side has Null for the part it lacks: Top has no horizontal part.
struct SideRow {
  int value;
  int x, y;
  Side mirror, horizontal, vertical;
};

// Every direction, and the out-of-range values that must act as Null.
const SideRow kSides[] = {
    {0, 0, 0, Side::Null, Side::Null, Side::Null},
    {1, 0, 1, Side::Bottom, Side::Null, Side::Top},
    {2, 0, -1, Side::Top, Side::Null, Side::Bottom},
    {3, 1, 0, Side::Left, Side::Right, Side::Null},
    {4, -1, 0, Side::Right, Side::Left, Side::Null},
    {5, 1, 1, Side::BottomLeft, Side::Right, Side::Top},
    {6, -1, 1, Side::BottomRight, Side::Left, Side::Top},
    {7, 1, -1, Side::TopLeft, Side::Right, Side::Bottom},
    {8, -1, -1, Side::TopRight, Side::Left, Side::Bottom},
    {9, 0, 0, Side::Null, Side::Null, Side::Null},
    {-1, 0, 0, Side::Null, Side::Null, Side::Null},
};

TEST(GameUtilsTest, SideTables) {
  for (const SideRow& row : kSides) {
    // The cast lets the table pass 9 and -1, which name no direction, to check that the helpers
    // fall back to Null and a zero offset.
    Side s = static_cast<Side>(row.value);
    SCOPED_TRACE(row.value);
    EXPECT_EQ(GameUtils::SideOffsetX(s), row.x);
    EXPECT_EQ(GameUtils::SideOffsetY(s), row.y);
    EXPECT_EQ(GameUtils::MirrorSide(s), row.mirror);
    EXPECT_EQ(GameUtils::SideHorizontal(s), row.horizontal);
    EXPECT_EQ(GameUtils::SideVertical(s), row.vertical);
  }
  // Mirroring twice must give back the starting side for each of the eight directions.
  for (Side s : GameUtils::allSides) EXPECT_EQ(GameUtils::MirrorSide(GameUtils::MirrorSide(s)), s);
}

TEST(GameUtilsTest, DirectionListsKeepTheirOrder) {
  // Arrays compare element by element, so a changed order fails as surely as a changed member.
  // This list runs clockwise from Top, the same order in which RotateSide's expected results
  // advance.
  EXPECT_EQ(GameUtils::allSides, (std::array<Side, 8>{Side::Top, Side::TopRight, Side::Right, Side::BottomRight,
                                                      Side::Bottom, Side::BottomLeft, Side::Left, Side::TopLeft}));
  EXPECT_EQ(GameUtils::straightSides, (std::array<Side, 4>{Side::Top, Side::Bottom, Side::Right, Side::Left}));
  EXPECT_EQ(GameUtils::slantedSides,
            (std::array<Side, 4>{Side::TopLeft, Side::TopRight, Side::BottomRight, Side::BottomLeft}));
}

TEST(GameUtilsTest, RotateSideWrapsBothWays) {
  struct Case {
    Side from;
    int steps;
    Side to;
  };
  // Counting clockwise from Top = 0, Right is 2, and 2 - 10 = -8 wraps to 0, which is Top.
  // BottomLeft is 5, and 5 + 3 = 8 wraps to Top as well. Null stands at -1, so one step from it
  // reaches Top.
  const Case cases[] = {
      {Side::Top, 2, Side::Right},        {Side::Top, -1, Side::TopLeft},  {Side::Null, 1, Side::Top},
      {Side::BottomLeft, 3, Side::Top},   {Side::Right, -10, Side::Top},   {Side::Left, 8, Side::Left},
      {static_cast<Side>(42), 0, Side::TopLeft},  // an unknown value counts as the place before Top
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameUtils::RotateSide(c.from, c.steps), c.to) << static_cast<int>(c.from) << " by " << c.steps;
}

TEST(GameUtilsTest, TimerFormatRoundsUpFirstAndReadsMinutesOrHours) {
  // Rounding up comes before the split into units: 125.2 becomes 126 s, or 2:06, and 3599.5
  // becomes 3600 s, which already needs the hours form. Hours are not wrapped into days, so 90061
  // s reads 25:01:01, and negative time reads as zero.
  const std::pair<float, const char*> cases[] = {
      {125.2f, "2:06"}, {59, "0:59"},        {3599.5f, "1:00:00"}, {0, "0:00"},
      {0.1f, "0:01"},   {6000, "1:40:00"}, {-5, "0:00"},         {90061, "25:01:01"}};
  for (auto [t, text] : cases) EXPECT_EQ(GameUtils::ToTimerFormat(t), text) << t;
}

TEST(GameUtilsTest, StringReplaceAtLeavesOutOfRangeAlone) {
  EXPECT_EQ(GameUtils::StringReplaceAt("abc", 1, 'X'), "aXc");
  EXPECT_EQ(GameUtils::StringReplaceAt("abc", 3, 'X'), "abc");
  EXPECT_EQ(GameUtils::StringReplaceAt("abc", -1, 'X'), "abc");
}

TEST(GameUtilsTest, GenerateKeyDrawsFromLettersAndDigits) {
  EXPECT_EQ(GameUtils::GenerateKey(0), "");
  EXPECT_EQ(GameUtils::GenerateKey(-3), "");
  std::string key = GameUtils::GenerateKey(400);
  ASSERT_EQ(key.size(), 400u);
  std::set<char> seen(key.begin(), key.end());
  // The cast is needed because std::isalnum is undefined for negative values, which a plain char
  // may hold.
  for (char c : seen) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
  EXPECT_GT(seen.size(), 30u);  // not one repeated character
}

TEST(GameUtilsTest, DataValueForKeyIsEmptyWhenAbsent) {
  std::map<std::string, std::any> data{{"seed", 12}};
  // any_cast must name the exact stored type; the literal 12 was stored as an int, and another
  // type would throw.
  EXPECT_EQ(std::any_cast<int>(GameUtils::GetDataValueForKey(data, "seed")), 12);
  EXPECT_FALSE(GameUtils::GetDataValueForKey(data, "move").has_value());
  EXPECT_EQ(GameUtils::Vector3to2({1, 2, 3}), engine::Vec2(1, 2));
}

TEST(EasingFunctionsTest, CurvesMeetAtTheirEndsAndMiddle) {
  using E = EasingFunctions;
  // The curves share one signature, so plain function pointers let a single loop check that each
  // starts at 0 and ends at 1.
  float (*const curves[])(float) = {E::linear,       E::easeInQuad,     E::easeOutQuad,  E::easeInOutQuad,
                                    E::easeInCubic,  E::easeOutCubic,   E::easeInOutCubic, E::easeInQuart,
                                    E::easeOutQuart, E::easeInOutQuart, E::easeInQuint,  E::easeOutQuint,
                                    E::easeInOutQuint};
  for (auto curve : curves) {
    EXPECT_FLOAT_EQ(curve(0), 0);
    EXPECT_FLOAT_EQ(curve(1), 1);
  }
  EXPECT_FLOAT_EQ(E::easeInOutQuad(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(E::easeInOutCubic(1), 1);
  // Off the symmetric points, to catch a curve written with the wrong form.
  EXPECT_FLOAT_EQ(E::easeOutQuad(0.25f), 0.4375f);
  // Second half of the quadratic: 1 - 2 * 0.25^2 = 0.875. The cubic below gives 4 * 0.25^3 =
  // 0.0625 in its first half and 1 - 0.0625 = 0.9375 in its second.
  EXPECT_FLOAT_EQ(E::easeInOutQuad(0.75f), 0.875f);
  EXPECT_FLOAT_EQ(E::easeInOutCubic(0.25f), 0.0625f);
  EXPECT_FLOAT_EQ(E::easeInOutCubic(0.75f), 0.9375f);
  EXPECT_FLOAT_EQ(E::easeOutQuart(0.5f), 0.9375f);
  EXPECT_FLOAT_EQ(E::easeInOutQuart(0.75f), 1 - 8 * 0.00390625f);
  EXPECT_FLOAT_EQ(E::easeOutQuint(0.5f), 0.96875f);
  EXPECT_FLOAT_EQ(E::easeInOutQuint(0.25f), 16 * 0.0009765625f);
}

// Has no behaviour of its own; it gives the routine an owner whose object can be destroyed.
struct Waiter : engine::Component {};

class WaitForTest : public ::testing::Test {
 protected:
  void SetUp() override {
    waiter = &engine::Scene::Create("waiter").Add<Waiter>();
    hp.Step();  // so the first evaluation sees a frame's time step
  }
  void TearDown() override { engine::Runtime::Shutdown(); }

  // Frames run until the wait ends, or -1 within `limit`.
  int FramesUntilDone(engine::RoutineHandle h, int limit) {
    // The handle is checked before each step, so the result is the number of frames run before the
    // wait was seen to have ended, and 0 means it ended at the start.
    for (int frames = 0; frames <= limit; ++frames) {
      if (!h.running()) return frames;
      hp.Step();
    }
    return -1;
  }

  platform::HeadlessPlatform hp;  // 1/60 s a frame
  Waiter* waiter = nullptr;
};

TEST_F(WaitForTest, EndsOnceTheConditionHeldForMoreThanTheDelay) {
  // Six true frames make 0.1 s > 0.09 s: evaluated at the start and in frames 1 to 5, done in frame 6.
  EXPECT_EQ(FramesUntilDone(waiter->StartRoutine(GameUtils::WaitFor([] { return true; }, 0.09f)), 100), 6);
}

TEST_F(WaitForTest, ZeroDelayNeedsOneTrueFrame) {
  // The held time must exceed the delay, so even a zero delay needs one evaluation that adds a
  // frame's time; that happens at the start, and the wait is done in frame 1.
  EXPECT_EQ(FramesUntilDone(waiter->StartRoutine(GameUtils::WaitFor([] { return true; }, 0)), 100), 1);
}

TEST_F(WaitForTest, AFalseFrameStartsTheCountAgain) {
  int evaluations = 0;
  // Checks 1 to 3 hold, check 4 resets the count, and checks 5 to 10 build up 0.1 s again. The
  // first check happens at the start, so the tenth is followed by the end in frame 10.
  auto condition = [&evaluations] { return ++evaluations != 4; };  // the fourth check fails
  // Three true frames, one false, then six true ones before the end.
  EXPECT_EQ(FramesUntilDone(waiter->StartRoutine(GameUtils::WaitFor(condition, 0.09f)), 100), 10);
}

TEST_F(WaitForTest, AlternatingConditionNeverEnds) {
  bool on = false;
  // The assignment's own value is returned, giving true, false, true and so on. One true frame
  // adds about 0.017 s, less than the 0.02 s delay, and the next check clears it.
  auto condition = [&on] { return on = !on; };
  EXPECT_EQ(FramesUntilDone(waiter->StartRoutine(GameUtils::WaitFor(condition, 0.02f)), 600), -1);
}

TEST_F(WaitForTest, CountsScaledTime) {
  engine::Time::SetTimeScale(0.5f);
  hp.Step();  // the scaled step now applies
  // 1/120 s a frame: eleven evaluations pass 0.09 s (six would at full speed).
  EXPECT_EQ(FramesUntilDone(waiter->StartRoutine(GameUtils::WaitFor([] { return true; }, 0.09f)), 100), 11);
}

TEST_F(WaitForTest, EndsWithItsObject) {
  // The condition never holds, so the destruction of the owner is the one thing here that can end
  // the routine.
  engine::RoutineHandle h = waiter->StartRoutine(GameUtils::WaitFor([] { return false; }, 0));
  hp.Step();
  ASSERT_TRUE(h.running());
  engine::Scene::Destroy(waiter->object());
  hp.Step();
  EXPECT_FALSE(h.running());
}

}  // namespace

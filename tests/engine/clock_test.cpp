/*
 * Checks a clock that moves only when told to, and the switch that decides which clock DateTime
 * reads. The first tests advance it by fractions of a second and compare ticks of 100 ns exactly,
 * which works only if the part below a tick is carried from step to step. The later ones install a
 * clock with Clock::Set, which is state shared by the whole process, so their fixture resets it
 * after each test.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <memory>

#include "datetime_test_support.h"

namespace engine {
namespace {

const DateTime kStart(2021, 3, 8, 14, 5, 9, DateTimeKind::Utc);

TEST(FixedClockTest, FrameStepsAddUpExactly) {
  struct Case {
    double step;
    int steps;
    int64_t expected_ticks;
  };
  // A sixtieth of a second is 166,666.67 ticks. Rounding each step to 166,667 would give
  // 10,000,020 ticks after 60 steps, where exactly 10,000,000 are expected.
  const Case cases[] = {
      {1.0 / 60, 60, TimeSpan::TicksPerSecond},
      {1.0 / 60, 60 * 60 * 60, TimeSpan::TicksPerHour},  // an hour of frames
      {0.02, 50, TimeSpan::TicksPerSecond},
      {1.0 / 30, 90, 3 * TimeSpan::TicksPerSecond},
      {0.1, 10, TimeSpan::TicksPerSecond},
      {-1.0 / 60, 120, -2 * TimeSpan::TicksPerSecond},
      {1e-8, 10, 1},  // a tenth of a tick at a time
  };
  for (const Case& c : cases) {
    FixedClock clock(kStart);
    for (int i = 0; i < c.steps; ++i) clock.Advance(c.step);
    EXPECT_EQ((clock.UtcNow() - kStart).Ticks(), c.expected_ticks) << c.step << " x " << c.steps;
  }
}

TEST(FixedClockTest, EveryWholeSecondIsHitOnTheTick) {
  FixedClock clock(kStart);
  for (int second = 1; second <= 600; ++second) {
    for (int frame = 0; frame < 60; ++frame) clock.Advance(1.0 / 60);
    // Checked at each second, so an error that cancels out by the end still fails.
    ASSERT_EQ(clock.UtcNow(), kStart.AddSeconds(second)) << "after " << second << " s";
  }
}

TEST(FixedClockTest, SetAdvanceAndBadSteps) {
  FixedClock clock;
  EXPECT_EQ(clock.UtcNow(), DateTime::MinValue);
  // Kind needs its own check: equality ignores it, and DateTime::MinValue itself is Unspecified.
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);

  clock.Set(DateTime(2021, 3, 8));  // unspecified counts as UTC
  EXPECT_EQ(clock.UtcNow(), DateTime(2021, 3, 8));
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);

  clock.Set(kStart);
  clock.Advance(0.4e-7);  // under half a tick: carried, not shown
  EXPECT_EQ(clock.UtcNow(), kStart);
  // 0.4 + 0.4 = 0.8 of a tick, which rounds to 1.
  clock.Advance(0.4e-7);
  EXPECT_EQ(clock.UtcNow(), kStart.AddTicks(1));
  clock.Advance(0.4e-7);
  // Three steps make 1.2 ticks, so 0.2 was left over. If Set kept it, the next 0.4 would make 0.6
  // and show as a tick.
  clock.Set(kStart);  // drops what was carried
  clock.Advance(0.4e-7);
  EXPECT_EQ(clock.UtcNow(), kStart);

  // NaN leaves the time as it was; huge and infinite steps stop at the ends of the calendar.
  clock.Advance(std::nan(""));
  EXPECT_EQ(clock.UtcNow(), kStart);
  clock.Advance(1e300);
  EXPECT_EQ(clock.UtcNow(), DateTime::MaxValue);
  clock.Advance(-HUGE_VAL);
  EXPECT_EQ(clock.UtcNow(), DateTime::MinValue);
}

TEST(FixedClockTest, LocalMomentIsStoredAsUtc) {
  // Set before the clock is built, because the local value is converted with the zone in force:
  // noon EDT is 16:00 UTC.
  TimeZoneGuard zone("America/New_York");
  FixedClock clock(DateTime(2021, 7, 15, 12, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(clock.UtcNow(), DateTime(2021, 7, 15, 16, 0, 0));
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
}

class CurrentClockTest : public ::testing::Test {
 protected:
  // Null selects the system clock again.
  void TearDown() override { Clock::Set(nullptr); }
};

TEST_F(CurrentClockTest, DateTimeNowReadsTheCurrentClock) {
  TimeZoneGuard zone("America/New_York");
  FixedClock clock(DateTime(2021, 3, 14, 4, 30, 0, DateTimeKind::Utc));  // 23:30 EST the day before
  Clock::Set(&clock);

  EXPECT_EQ(DateTime::UtcNow(), DateTime(2021, 3, 14, 4, 30, 0));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Now(), DateTime(2021, 3, 13, 23, 30, 0));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Today(), DateTime(2021, 3, 13));
  EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);

  // 07:30 UTC is past the change at 07:00 UTC, so three hours of real time move the wall clock by
  // four.
  clock.Advance(3 * 3600);  // past the spring change: 03:30 EDT
  EXPECT_EQ(DateTime::Now(), DateTime(2021, 3, 14, 3, 30, 0));
  EXPECT_EQ(DateTime::Today(), DateTime(2021, 3, 14));
}

TEST_F(CurrentClockTest, SystemClockIsTheDefaultAndComesBack) {
  auto near_wall_clock = [] {
    DateTime now = Clock::Current().UtcNow();
    DateTime wall(DateTime::UnixEpochTicks + int64_t{std::time(nullptr)} * TimeSpan::TicksPerSecond);
    // The slack covers std::time's whole seconds and the time between the two reads.
    return now.Kind() == DateTimeKind::Utc && std::abs((now - wall).TotalSeconds()) < 5;
  };
  EXPECT_TRUE(near_wall_clock());

  auto fixed = std::make_unique<FixedClock>(kStart);
  Clock::Set(fixed.get());
  EXPECT_EQ(DateTime::UtcNow(), kStart);
  // No Clock::Set(nullptr) here: destroying the installed clock must be enough to fall back to the
  // system clock.
  fixed.reset();  // a destroyed clock is never read
  EXPECT_TRUE(near_wall_clock());

  FixedClock other(kStart);
  Clock::Set(&other);
  Clock::Set(nullptr);
  EXPECT_TRUE(near_wall_clock());
}

}  // namespace
}  // namespace engine

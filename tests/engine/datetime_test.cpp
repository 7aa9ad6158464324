/*
 * Checks dates held as 100 ns ticks since year 1: fields to and from ticks, arithmetic, the packed
 * 64-bit form, and conversion between local time and UTC. Expected values are mostly written out
 * by hand or taken from the C library, so they do not lean on the code being tested. Equality
 * compares ticks alone, which is why tests that care about the kind check it separately. Results
 * for local values depend on the process's time zone, so those tests hold a TimeZoneGuard that
 * must be alive while the conversion runs.
 */
#include "engine/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "datetime_test_support.h"

namespace engine {
namespace {

// Both the UTC flag of the packed form and the size of its tick field, which fills bits 0 to 61.
constexpr int64_t kTwoTo62 = int64_t{1} << 62;

// Short form for expected values; the time defaults to midnight.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// Tick counts worked out independently (days since 0001-01-01 times 864'000'000'000).
TEST(DateTimeTest, KnownTickCounts) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
    int64_t ticks;
  };
  // In the 2024 row, 13:45:30.250 is 49,530.25 s, or 495,302,500,000 ticks on top of midnight.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0},
      {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000},
      {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000},
      {2021, 3, 8, 0, 0, 0, 0, 637'507'584'000'000'000},
      {2024, 2, 29, 13, 45, 30, 250, 638'448'111'302'500'000},
      {9999, 12, 31, 23, 59, 59, 999, 3'155'378'975'999'990'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    std::optional<DateTime> made = DateTime::TryCreate(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    // Stops the test here, because the optional is dereferenced below.
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Ticks(), c.ticks);
    EXPECT_EQ(made->Year(), c.y);
    EXPECT_EQ(made->Month(), c.mo);
    EXPECT_EQ(made->Day(), c.d);
    EXPECT_EQ(made->Hour(), c.h);
    EXPECT_EQ(made->Minute(), c.mi);
    EXPECT_EQ(made->Second(), c.s);
    EXPECT_EQ(made->Millisecond(), c.ms);
  }
  EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
  EXPECT_EQ(DateTime::MinValue.Kind(), DateTimeKind::Unspecified);
  // A millisecond is 10,000 ticks, so the last tick of 9999 lies 9,999 after .999.
  EXPECT_EQ(DateTime::MaxValue.Ticks(), DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9'999);
}

// The C library's own UTC calendar agrees with ours on dates spread over the whole range.
TEST(DateTimeTest, CalendarAgreesWithGmtime) {
  // 997 is not a multiple of 7, so the weekday changes from sample to sample; about 3,660 dates
  // are tried.
  for (int64_t day = 0; day * TimeSpan::TicksPerDay <= DateTime::MaxTicks; day += 997) {
    DateTime moment(day * TimeSpan::TicksPerDay + 5 * TimeSpan::TicksPerHour);
    // Negative before 1970. The moments are whole seconds, so the division loses nothing.
    std::time_t t = static_cast<std::time_t>((moment.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm tm{};
    ASSERT_NE(gmtime_r(&t, &tm), nullptr);
    SCOPED_TRACE(moment.ToString());
    ASSERT_EQ(moment.Year(), tm.tm_year + 1900);
    ASSERT_EQ(moment.Month(), tm.tm_mon + 1);
    ASSERT_EQ(moment.Day(), tm.tm_mday);
    ASSERT_EQ(moment.DayOfYear(), tm.tm_yday + 1);
    // tm_wday counts from Sunday as 0, and Weekday has to number its days the same way.
    ASSERT_EQ(static_cast<int>(moment.DayOfWeek()), tm.tm_wday);
    // Goes back from fields to ticks, with 5 as the hour added above.
    ASSERT_EQ(DateTime::TryCreate(moment.Year(), moment.Month(), moment.Day(), 5)->Ticks(), moment.Ticks());
  }
}

TEST(DateTimeTest, FieldsOutOfRangeAreRejected) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
  };
  // Each row breaks one field only, so a missing check for that field shows up by itself. 2100 is
  // divisible by 100 but not by 400 and has no 29 February; second 60 is refused too, so leap
  // seconds cannot be expressed.
  const Case rejected[] = {
      {0, 1, 1, 0, 0, 0, 0},      {10000, 1, 1, 0, 0, 0, 0}, {2021, 0, 1, 0, 0, 0, 0},
      {2021, 13, 1, 0, 0, 0, 0},  {2021, 1, 0, 0, 0, 0, 0},  {2021, 4, 31, 0, 0, 0, 0},
      {2021, 2, 29, 0, 0, 0, 0},  {2100, 2, 29, 0, 0, 0, 0}, {2021, 1, 1, 24, 0, 0, 0},
      {2021, 1, 1, -1, 0, 0, 0},  {2021, 1, 1, 0, 60, 0, 0}, {2021, 1, 1, 0, 0, 60, 0},
      {2021, 1, 1, 0, 0, 0, 1000},
  };
  for (const Case& c : rejected) {
    EXPECT_FALSE(DateTime::TryCreate(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms))
        << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
  }
  EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29));
  EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
}

TEST(DateTimeTest, DatePartsKeepKind) {
  DateTime moment(2024, 2, 29, 13, 45, 30, 250, DateTimeKind::Local);
  EXPECT_EQ(moment.DayOfWeek(), Weekday::Thursday);
  // 31 days of January plus 29.
  EXPECT_EQ(moment.DayOfYear(), 60);
  EXPECT_EQ(moment.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(moment.Date().Kind(), DateTimeKind::Local);
  // Exact comparison works because 49,530.25 has an exact double value.
  EXPECT_EQ(moment.TimeOfDay().TotalSeconds(), 13 * 3600 + 45 * 60 + 30.25);
}

TEST(DateTimeTest, CalendarArithmeticAcrossMonthAndYearEnds) {
  struct Case {
    const char* what;
    DateTime result, expected;
  };
  const DateTime feb28_2024(2024, 2, 28), feb29_2024(2024, 2, 29);
  // Adding months or years keeps the day where it can and otherwise takes the month's last day, so
  // 31 January plus a month is 28 or 29 February. The last row guards precision: near 6.3e17
  // ticks, doubles lie 128 apart, so scaling the whole amount in one double product would miss the
  // expected 2,500,000 ticks of the quarter second.
  const Case cases[] = {
      {"into a leap day", feb28_2024.AddDays(1), feb29_2024},
      {"out of a leap day", feb29_2024.AddDays(1), DateTime(2024, 3, 1)},
      {"2100 is not leap", DateTime(2100, 2, 28).AddDays(1), DateTime(2100, 3, 1)},
      {"2000 is leap", DateTime(2000, 2, 28).AddDays(1), DateTime(2000, 2, 29)},
      {"back over a month end", DateTime(2021, 3, 1).AddDays(-1), DateTime(2021, 2, 28)},
      {"over a year end", DateTime(2023, 12, 31, 23, 30, 0).AddMinutes(45), DateTime(2024, 1, 1, 0, 15, 0)},
      {"half a day", DateTime(2021, 12, 31, 18, 0, 0).AddDays(0.5), DateTime(2022, 1, 1, 6, 0, 0)},
      {"hours back over a year end", DateTime(2022, 1, 1, 1, 0, 0).AddHours(-2), DateTime(2021, 12, 31, 23, 0, 0)},
      {"a year of days", feb29_2024.AddDays(365), DateTime(2025, 2, 28)},
      {"month end is cut", DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28)},
      {"month end is cut in a leap year", DateTime(2024, 1, 31).AddMonths(1), feb29_2024},
      {"months back over a year end", DateTime(2024, 1, 15).AddMonths(-2), DateTime(2023, 11, 15)},
      {"leap day plus a year", feb29_2024.AddYears(1), DateTime(2025, 2, 28)},
      {"time of day kept", DateTime(2021, 3, 8, 14, 5, 9).AddMonths(10), DateTime(2022, 1, 8, 14, 5, 9)},
      {"tick", DateTime(2021, 3, 8).AddSeconds(1e-7), DateTime(DateTime(2021, 3, 8).Ticks() + 1)},
      {"fraction of a large amount", DateTime(1, 1, 1).AddSeconds(63e9 + 0.25),
       DateTime(630'000'000'002'500'000)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.Ticks(), c.expected.Ticks()) << c.what << ": " << c.result.ToString();
  }
}

TEST(DateTimeTest, ArithmeticSaturatesAtTheEndsAndKeepsKind) {
  // WithKind relabels the value without shifting its ticks.
  const DateTime max_utc = DateTime::MaxValue.WithKind(DateTimeKind::Utc);
  EXPECT_EQ(max_utc.AddSeconds(1), DateTime::MaxValue);
  EXPECT_EQ(max_utc.AddSeconds(1).Kind(), DateTimeKind::Utc);
  // The plain sum would overflow int64_t, so the limit has to be applied before adding.
  EXPECT_EQ(max_utc.AddTicks(INT64_MAX), DateTime::MaxValue);
  EXPECT_EQ(DateTime::MinValue.AddDays(-1), DateTime::MinValue);
  EXPECT_EQ(DateTime::MinValue.AddTicks(INT64_MIN), DateTime::MinValue);
  // Far more ticks than int64_t can hold; converting such a double unchecked would be undefined.
  EXPECT_EQ(DateTime(2021, 3, 8).AddDays(1e300), DateTime::MaxValue);
  EXPECT_EQ(DateTime(2021, 3, 8).AddDays(-1e300), DateTime::MinValue);
  // 8000 years on would be 10021, and 2021 years back would be year 0, both outside the calendar.
  EXPECT_EQ(DateTime(2021, 3, 8).AddMonths(12 * 8000), DateTime::MaxValue);
  EXPECT_EQ(DateTime(2021, 3, 8).AddMonths(-12 * 2021), DateTime::MinValue);
  // NaN adds nothing, as opposed to running to one of the ends.
  EXPECT_EQ(DateTime(2021, 3, 8).AddSeconds(std::nan("")), DateTime(2021, 3, 8));
  // The tick constructor clamps as well, so a DateTime cannot hold ticks out of range.
  EXPECT_EQ(DateTime(-5).Ticks(), 0);
  EXPECT_EQ(DateTime(INT64_MAX).Ticks(), DateTime::MaxTicks);
}

TEST(DateTimeTest, DifferenceAsTimeSpan) {
  const DateTime start = Utc(2021, 3, 8, 23, 0, 0);
  // Starts at 23:00 so that the two added hours cross midnight; the span must not care.
  TimeSpan span = start.AddDays(1).AddHours(2).AddMinutes(3).AddSeconds(4.5) - start;
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  EXPECT_EQ(span.Milliseconds(), 500);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 86400 + 7200 + 180 + 4.5);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), span.TotalSeconds() / 60);
  EXPECT_DOUBLE_EQ(span.TotalDays(), span.TotalSeconds() / 86400);

  // Components of a negative span carry its sign.
  TimeSpan back = start.AddSeconds(-90) - start;
  // -90 s splits toward zero into -1 min and -30 s, not into -2 min and +30 s.
  EXPECT_EQ(back.Days(), 0);
  EXPECT_EQ(back.Minutes(), -1);
  EXPECT_EQ(back.Seconds(), -30);

  // Less than a second ahead: every whole part is 0.
  TimeSpan soon = start.AddSeconds(0.4) - start;
  EXPECT_EQ(soon.Days() + soon.Hours() + soon.Minutes() + soon.Seconds(), 0);
  // The operators must agree with the Add methods.
  EXPECT_EQ(start + TimeSpan::FromMinutes(15), start.AddMinutes(15));
  EXPECT_EQ(start - TimeSpan::FromHours(1), start.AddHours(-1));
}

TEST(DateTimeTest, ComparisonsIgnoreKind) {
  const int64_t ticks = DateTime(2021, 3, 8).Ticks();
  // Equal ticks are enough, even though a local and a UTC value with the same ticks can be
  // different moments.
  EXPECT_EQ(DateTime(ticks, DateTimeKind::Utc), DateTime(ticks, DateTimeKind::Local));
  EXPECT_LT(DateTime(ticks, DateTimeKind::Local), DateTime(ticks + 1, DateTimeKind::Unspecified));
  EXPECT_GT(DateTime(ticks + 1, DateTimeKind::Utc), DateTime(ticks, DateTimeKind::Local));
  EXPECT_NE(DateTime(ticks), DateTime(ticks + 1));
}

// The packed form holds the kind in the top two bits and the ticks below.
TEST(DateTimeBinaryTest, RoundTripsEachKind) {
  // Packing a local value converts it to UTC, so the expected number holds only in this zone.
  TimeZoneGuard zone("America/New_York");
  struct Case {
    DateTime value;
    int64_t packed;
  };
  const int64_t ticks = 637'507'584'000'000'000;  // 2021-03-08 00:00:00
  // Kind bits are 00 for unspecified, 01 for UTC and 10 for local. MaxTicks is about 3.16e18 and
  // 2^62 about 4.61e18, so ticks never reach the kind bits.
  const Case cases[] = {
      {DateTime::MinValue, 0},
      {DateTime(ticks), ticks},
      {DateTime(ticks, DateTimeKind::Utc), ticks + kTwoTo62},
      {DateTime::MaxValue, DateTime::MaxTicks},
      {DateTime::MaxValue.WithKind(DateTimeKind::Utc), DateTime::MaxTicks + kTwoTo62},
      // Local midnight in New York (EST) is 05:00 UTC; the local flag is the top bit.
      {DateTime(ticks, DateTimeKind::Local), (ticks + 5 * TimeSpan::TicksPerHour) | INT64_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.ToString());
    EXPECT_EQ(c.value.ToBinary(), c.packed);
    // Decodes the expected number, not ToBinary's result, so that matching mistakes in both
    // directions cannot hide each other.
    std::optional<DateTime> back = DateTime::TryFromBinary(c.packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), c.value.Ticks());
    EXPECT_EQ(back->Kind(), c.value.Kind());
  }
}

TEST(DateTimeBinaryTest, LocalValueIsShownInTheReadersZone) {
  // Declared outside the block because it must outlive the first zone.
  int64_t packed;
  {
    // The block ends this guard before the next one is made, so the two zones do not overlap.
    TimeZoneGuard zone("America/New_York");
    packed = Local(2021, 7, 15, 12, 0, 0).ToBinary();  // EDT, 16:00 UTC
  }
  TimeZoneGuard zone("Asia/Kolkata");  // UTC+05:30
  DateTime read = DateTime::FromBinary(packed);
  EXPECT_EQ(read.Kind(), DateTimeKind::Local);
  // 16:00 UTC plus 5:30. The packed form keeps the moment, not the wall time of the writer.
  EXPECT_EQ(read, DateTime(2021, 7, 15, 21, 30, 0));
}

TEST(DateTimeBinaryTest, LocalMomentBeforeYearOneInUtcWraps) {
  TimeZoneGuard zone("UTC-03");  // POSIX sign: three hours east of UTC
  // 01:00 at three hours east is 22:00 UTC on the day before the calendar starts, which is minus
  // two hours in ticks.
  const DateTime early = Local(1, 1, 1, 1, 0, 0);
  int64_t packed = early.ToBinary();
  // The mask removes the kind bits. A negative count does not fit the field, so it is stored
  // modulo 2^62 and ends up just below the top.
  EXPECT_EQ(static_cast<uint64_t>(packed) & (kTwoTo62 - 1), static_cast<uint64_t>(kTwoTo62 - 2 * TimeSpan::TicksPerHour));
  std::optional<DateTime> back = DateTime::TryFromBinary(packed);
  ASSERT_TRUE(back);
  // Reading must take such a high local field as negative before adding the zone offset back.
  EXPECT_EQ(back->Ticks(), early.Ticks());
  EXPECT_EQ(back->Kind(), DateTimeKind::Local);
}

TEST(DateTimeBinaryTest, MalformedValuesAreRejectedWithoutCrashing) {
  // Wrapping is allowed only for local values, so the same high tick bits without the local flag
  // are out of range. The last row is local, but 4.0e18 is above MaxTicks and still far from the
  // wrapped values near 4.61e18.
  const int64_t rejected[] = {
      DateTime::MaxTicks + 1,                       // unspecified beyond 9999
      (DateTime::MaxTicks + 1) | kTwoTo62,          // UTC beyond 9999
      kTwoTo62 - 1,                                 // all tick bits set
      static_cast<int64_t>(uint64_t{3} << 62),      // kind bits 3
      -1,                                           // kind 3, every bit set
      int64_t{4'000'000'000'000'000'000} | INT64_MIN,  // local far outside the range
  };
  for (int64_t packed : rejected) {
    EXPECT_FALSE(DateTime::TryFromBinary(packed)) << packed;
    // FromBinary reports failure as MinValue, which is also what a packed 0 gives. Callers that
    // must tell the two apart need TryFromBinary.
    EXPECT_EQ(DateTime::FromBinary(packed), DateTime::MinValue) << packed;
    EXPECT_EQ(DateTime::FromBinary(packed).Kind(), DateTimeKind::Unspecified) << packed;
  }
}

class DateTimeZoneTest : public ::testing::Test {
 protected:
  // Lives as long as the fixture, so each test body runs entirely in New York time.
  TimeZoneGuard zone_{"America/New_York"};
};

TEST_F(DateTimeZoneTest, LocalToUniversalAcrossDstChanges) {
  struct Case {
    const char* what;
    DateTime local, utc;
  };
  // EST is UTC-5 and EDT is UTC-4; in 2021 the clocks change at 07:00 UTC in spring and 06:00 UTC
  // in fall. 02:30 on the spring day does not exist and is read with -5, giving 07:30. 01:30 on
  // the fall day happens at both 05:30 and 06:30 UTC, and the later one is chosen.
  const Case cases[] = {
      {"winter (EST)", Local(2021, 1, 15, 12), Utc(2021, 1, 15, 17)},
      {"summer (EDT)", Local(2021, 7, 15, 12), Utc(2021, 7, 15, 16)},
      {"last second before spring change", Local(2021, 3, 14, 1, 59, 59), Utc(2021, 3, 14, 6, 59, 59)},
      {"first second after spring change", Local(2021, 3, 14, 3), Utc(2021, 3, 14, 7)},
      {"skipped hour reads as standard time", Local(2021, 3, 14, 2, 30), Utc(2021, 3, 14, 7, 30)},
      {"last second before fall change", Local(2021, 11, 7, 0, 59, 59), Utc(2021, 11, 7, 4, 59, 59)},
      {"repeated hour reads as standard time", Local(2021, 11, 7, 1, 30), Utc(2021, 11, 7, 6, 30)},
      {"after fall change", Local(2021, 11, 7, 2), Utc(2021, 11, 7, 7)},
  };
  for (const Case& c : cases) {
    DateTime utc = c.local.ToUniversalTime();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc) << c.what;
    EXPECT_EQ(utc, c.utc) << c.what << ": got " << utc.ToString();
  }
}

TEST_F(DateTimeZoneTest, UniversalToLocalAcrossDstChanges) {
  struct Case {
    DateTime utc, local;
  };
  // Two UTC times an hour apart give the same local time in fall, so a round trip can lose an
  // hour: 05:30 UTC becomes 01:30 local, which converts back to 06:30 UTC.
  const Case cases[] = {
      {Utc(2021, 3, 14, 6, 59, 59), Local(2021, 3, 14, 1, 59, 59)},
      {Utc(2021, 3, 14, 7), Local(2021, 3, 14, 3)},
      {Utc(2021, 11, 7, 5, 30), Local(2021, 11, 7, 1, 30)},  // EDT
      {Utc(2021, 11, 7, 6, 30), Local(2021, 11, 7, 1, 30)},  // EST, the same wall time again
      {Utc(2021, 7, 15, 3), Local(2021, 7, 14, 23)},         // back over a day end
  };
  for (const Case& c : cases) {
    DateTime local = c.utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, c.local) << c.utc.ToString() << " gave " << local.ToString();
  }
}

TEST_F(DateTimeZoneTest, UnspecifiedIsLocalGoingToUtcAndUtcGoingToLocal) {
  const DateTime noon(2021, 1, 15, 12, 0, 0);
  // Taken as local here, so noon EST becomes 17:00; the next call takes the same value as UTC and
  // gives 07:00. An unspecified value therefore has no fixed moment of its own.
  EXPECT_EQ(noon.ToUniversalTime(), Utc(2021, 1, 15, 17));
  EXPECT_EQ(noon.ToLocalTime(), Local(2021, 1, 15, 7));
  EXPECT_EQ(noon.ToLocalTime().Kind(), DateTimeKind::Local);
  // Already in the asked-for kind: unchanged.
  EXPECT_EQ(Utc(2021, 1, 15, 12).ToUniversalTime(), Utc(2021, 1, 15, 12));
  EXPECT_EQ(Local(2021, 1, 15, 12).ToLocalTime(), Local(2021, 1, 15, 12));
}

TEST(DateTimeZoneEndsTest, ConversionsClampAtTheEndsOfTheCalendar) {
  {
    // POSIX sign again: nine hours east. The start of the calendar would fall before year 1 in
    // UTC, and its end would pass 9999 in local time.
    TimeZoneGuard zone("UTC-09");
    EXPECT_EQ(DateTime::MinValue.ToUniversalTime(), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.WithKind(DateTimeKind::Utc).ToLocalTime(), DateTime::MaxValue);
  }
  TimeZoneGuard zone("UTC");
  // With a zero offset the ticks stay the same.
  EXPECT_EQ(Local(2021, 7, 15, 12).ToUniversalTime(), Utc(2021, 7, 15, 12));
}

}  // namespace
}  // namespace engine

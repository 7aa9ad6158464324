/*
 * Checks the text side of DateTime: writing through fixed forms, custom patterns and ISO 8601, and
 * the three readers that turn text back into ticks and a kind. The readers return an optional, so
 * refused text is tested for emptiness, while accepted text is compared by value, by Ticks or by
 * Kind. Some tests write a moment and read it back, which ties the two directions together. The
 * ISO writing test is the one that sets a process time zone, through TimeZoneGuard.
 */
#include <gtest/gtest.h>

#include "engine/datetime.h"
#include "datetime_test_support.h"

namespace engine {
namespace {

TEST(DateTimeTextTest, WritesTheFixedForms) {
  // Month 3 and day 8 differ and both need a leading zero, so swapped fields or lost padding would
  // show in the text.
  const DateTime moment(2021, 3, 8, 14, 5, 9, 42);
  EXPECT_EQ(moment.ToString(), "03/08/2021 14:05:09");
  EXPECT_EQ(moment.ToShortDateString(), "03/08/2021");
  EXPECT_EQ(DateTime::MinValue.ToString(), "01/01/0001 00:00:00");
  EXPECT_EQ(DateTime::MaxValue.ToString(), "12/31/9999 23:59:59");

  struct Case {
    const char* pattern;
    const char* expected;
  };
  // 42 ms is 420,000 ticks of 100 ns, so seven f's give 0420000 and a single f gives just the
  // tenths digit, 0.
  const Case cases[] = {
      {"yyyy-MM-dd'T'HH:mm:ss.fff", "2021-03-08T14:05:09.042"},
      {"f fffffff", "0 0420000"},
      {"dd.MM.yyyy", "08.03.2021"},
      {"HH'h'mm", "14h05"},
      {"yy M 'unclosed", "yy M unclosed"},  // runs of other lengths are text
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(moment.Format(c.pattern), c.expected) << c.pattern;
}

TEST(DateTimeTextTest, ParseReadsBackWhatToStringWrote) {
  // Whole seconds only: Ticks are compared exactly below, and the text has no room for a fraction,
  // so MaxValue could not be in this list.
  const DateTime moments[] = {
      DateTime::MinValue,
      DateTime(2021, 3, 8, 14, 5, 9),
      DateTime(2024, 2, 29, 23, 59, 59),
      DateTime(9999, 12, 31, 23, 59, 59),
  };
  for (const DateTime& moment : moments) {
    // The text names no zone, so the kind comes from the argument, and the ticks are not shifted
    // by it.
    std::optional<DateTime> full = DateTime::Parse(moment.ToString(), DateTimeKind::Local);
    ASSERT_TRUE(full) << moment.ToString();
    EXPECT_EQ(full->Ticks(), moment.Ticks());
    EXPECT_EQ(full->Kind(), DateTimeKind::Local);
    std::optional<DateTime> date = DateTime::Parse(moment.ToShortDateString());
    ASSERT_TRUE(date) << moment.ToShortDateString();
    EXPECT_EQ(date->Ticks(), moment.Date().Ticks());
    EXPECT_EQ(date->Kind(), DateTimeKind::Unspecified);
  }
  // Sub-second ticks are not part of the text.
  EXPECT_EQ(DateTime::Parse(DateTime(2021, 3, 8, 14, 5, 9, 999).ToString()), DateTime(2021, 3, 8, 14, 5, 9));
  // Blank space is trimmed at the ends only; two spaces between date and time are refused in the
  // next test.
  EXPECT_EQ(DateTime::Parse(" \t03/08/2021 14:05:09\r\n"), DateTime(2021, 3, 8, 14, 5, 9));
  EXPECT_EQ(DateTime::Parse("  03/08/2021 "), DateTime(2021, 3, 8));
}

TEST(DateTimeTextTest, ParseRejectsAnythingElse) {
  // The calendar is checked as well as the shape: 2021 is no leap year, and 2100 is divisible by
  // 100 but not by 400, so neither has a February 29.
  const char* rejected[] = {
      "",
      "   ",
      "13/01/2021",
      "00/10/2021",
      "02/30/2021",
      "02/29/2021",
      "02/29/2100",
      "03/08/0000",
      "3/8/2021",
      "03-08-2021",
      "2021-03-08",
      "03/08/21",
      "03/08/2021 14:05",
      "03/08/2021 24:00:00",
      "03/08/2021 14:60:00",
      "03/08/2021 14:05:60",
      "03/08/2021  14:05:09",
      "03/08/2021T14:05:09",
      "03/08/2021 14:05:09 PM",
      "03/08/2021 14:05:09x",
      "03/08/2021x",
      "+3/08/2021",
      "03/08/2021 14:05:09.5",
  };
  for (const char* text : rejected) EXPECT_FALSE(DateTime::Parse(text)) << '"' << text << '"';
  // The explicit length 11 keeps the NUL in the view; passed as a plain C string, the text would
  // end before it and read as a valid date.
  EXPECT_FALSE(DateTime::Parse(std::string_view("03/08/2021\0", 11)));
}

TEST(DateTimeTextTest, ParseExactFollowsThePattern) {
  EXPECT_EQ(DateTime::ParseExact("2021-03-08T14:05:09.0420000", "yyyy-MM-dd'T'HH:mm:ss.fffffff"),
            DateTime(2021, 3, 8, 14, 5, 9, 42));
  // A lone f reads tenths, so 5 means 500 ms.
  EXPECT_EQ(DateTime::ParseExact("08.03.2021 5", "dd.MM.yyyy f"), DateTime(2021, 3, 8, 0, 0, 0, 500));
  // Fields the pattern leaves out fall back to January 1 of year 1 at midnight.
  EXPECT_EQ(DateTime::ParseExact("14:05", "HH:mm"), DateTime(1, 1, 1, 14, 5, 0));
  EXPECT_EQ(DateTime::ParseExact("03/08/2021", "MM/dd/yyyy", DateTimeKind::Utc)->Kind(), DateTimeKind::Utc);
  EXPECT_FALSE(DateTime::ParseExact("08-03-2021", "dd.MM.yyyy"));
  // Unlike Parse, ParseExact does not trim, so a leading space is already a mismatch.
  EXPECT_FALSE(DateTime::ParseExact(" 08.03.2021", "dd.MM.yyyy"));
  EXPECT_FALSE(DateTime::ParseExact("08.03.2021", "dd.MM.yyyy HH"));
  EXPECT_FALSE(DateTime::ParseExact("31.04.2021", "dd.MM.yyyy"));
}

TEST(DateTimeTextTest, Iso8601Reading) {
  const int64_t new_year = DateTime(2026, 1, 1).Ticks();
  struct Case {
    const char* text;
    int64_t ticks;
    DateTimeKind kind;
  };
  // An offset is subtracted to reach UTC: 05:30 at +05:30 is 00:00, and 19:00 at -05:00 is
  // midnight of the next day. Digits past the seventh are cut, not rounded: .123456789 gives
  // 1,234,567 ticks, where rounding would give 1,234,568.
  const Case cases[] = {
      {"2026-01-01T00:00:00Z", new_year, DateTimeKind::Utc},
      {"2026-01-01t00:00:00z", new_year, DateTimeKind::Utc},
      {" 2026-01-01T00:00:00Z\n", new_year, DateTimeKind::Utc},
      {"2026-01-01T05:30:00+05:30", new_year, DateTimeKind::Utc},
      {"2026-01-01T05:30:00+0530", new_year, DateTimeKind::Utc},
      {"2025-12-31T19:00:00-05:00", new_year, DateTimeKind::Utc},
      {"2025-12-31T19:00-05", new_year, DateTimeKind::Utc},
      {"2026-01-01T00:00:00", new_year, DateTimeKind::Unspecified},
      {"2026-01-01", new_year, DateTimeKind::Unspecified},
      {"2026-01-01T00:00:00.5Z", new_year + 5'000'000, DateTimeKind::Utc},
      {"2026-01-01T00:00:00,25Z", new_year + 2'500'000, DateTimeKind::Utc},
      {"2026-01-01T00:00:00.123456789Z", new_year + 1'234'567, DateTimeKind::Utc},
      {"9999-12-31T23:59:59.9999999", DateTime::MaxTicks, DateTimeKind::Unspecified},
  };
  for (const Case& c : cases) {
    std::optional<DateTime> read = DateTime::ParseIso8601(c.text);
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(read->Ticks(), c.ticks) << c.text;
    EXPECT_EQ(read->Kind(), c.kind) << c.text;
  }
}

TEST(DateTimeTextTest, Iso8601RejectsMalformedText) {
  // An offset may be hours alone, as -05 above, but a time needs its minutes, so T00Z is refused.
  const char* rejected[] = {
      "",
      "2026-1-01T00:00:00Z",
      "2026-13-01T00:00:00Z",
      "2026-02-29T00:00:00Z",
      "2026-01-01T24:00:00Z",
      "2026-01-01T00:60:00Z",
      "2026-01-01T00Z",
      "2026-01-01T00:00:00.Z",
      "2026-01-01T00:00:00+15:00",
      "2026-01-01T00:00:00+05:60",
      "2026-01-01T00:00:00+5",
      "2026-01-01T00:00:00Zjunk",
      "2026-01-01 00:00:00Z",
      "0001-01-01T00:00:00+01:00",  // before year 1 in UTC
      "9999-12-31T23:00:00-01:00",  // after 9999 in UTC
  };
  for (const char* text : rejected) EXPECT_FALSE(DateTime::ParseIso8601(text)) << text;
}

TEST(DateTimeTextTest, Iso8601WritingReadsBack) {
  // 1,250,000 ticks are 0.125 s; the writer drops the trailing zeros and prints .125.
  const DateTime utc = DateTime(2021, 3, 8, 14, 5, 9, DateTimeKind::Utc).AddTicks(1'250'000);
  EXPECT_EQ(utc.ToIso8601(), "2021-03-08T14:05:09.125Z");
  EXPECT_EQ(DateTime::ParseIso8601(utc.ToIso8601())->Ticks(), utc.Ticks());
  EXPECT_EQ(DateTime(2021, 3, 8).ToIso8601(), "2021-03-08T00:00:00");

  // Must stay alive through the checks below, because both the written offset and ToUniversalTime
  // depend on the zone. July falls in daylight time, hence -04:00.
  TimeZoneGuard zone("America/New_York");
  const DateTime local(2021, 7, 15, 12, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(local.ToIso8601(), "2021-07-15T12:00:00-04:00");
  // Text with an offset reads back as UTC, here 16:00, so it is compared with the converted moment
  // and not with the local one.
  EXPECT_EQ(DateTime::ParseIso8601(local.ToIso8601()), local.ToUniversalTime());
}

}  // namespace
}  // namespace engine

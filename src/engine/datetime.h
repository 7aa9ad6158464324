#pragma once
// A calendar moment as the game keeps it: 100 ns ticks since 0001-01-01 00:00:00 (proleptic
// Gregorian) and a kind saying whether the ticks are UTC, local or unspecified. Saved profiles
// and timers hold the packed 64-bit form and the fixed text form, so both must never change.
//
// Nothing here throws or crashes on bad input: arithmetic saturates at MinValue/MaxValue,
// parsers and TryCreate/TryFromBinary return an empty optional.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/timespan.h"

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class Weekday : uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
  static const DateTime MinValue;  // the zero date-time: 0 ticks, unspecified
  static const DateTime MaxValue;

  constexpr DateTime() = default;
  // Ticks outside [0, MaxTicks] are clamped to the nearer end.
  constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks), kind_(kind) {}
  // For fields the code itself supplies: invalid fields assert, and give MinValue when asserts
  // are off. Fields from outside go through TryCreate.
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);
  // Empty unless year 1..9999, a real day of that month, hour 0..23, minute and second 0..59
  // and millisecond 0..999.
  static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::Unspecified);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

  // "Now" from Clock::Current(), so tests and the headless game decide what time it is.
  static DateTime UtcNow();
  static DateTime Now();    // local
  static DateTime Today();  // local midnight

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;  // 1..366
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  Weekday DayOfWeek() const;
  DateTime Date() const;  // midnight of the same day, same kind
  TimeSpan TimeOfDay() const;
  constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  // All Add* keep the kind and saturate at MinValue/MaxValue instead of failing; fractional
  // amounts are rounded to the nearest tick, and NaN changes nothing.
  DateTime AddTicks(int64_t ticks) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;
  // Calendar months: the day is cut to the end of a shorter month (01-31 + 1 month = 02-28/29).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(years * 12); }

  // Kind plays no part in comparisons or differences, only the tick counts do.
  friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }
  friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
  friend DateTime operator-(DateTime a, TimeSpan b) { return a.AddTicks(b.ticks == INT64_MIN ? INT64_MAX : -b.ticks); }

  // Through the process's time zone (TZ; call tzset() after changing it). An unspecified value
  // counts as local for ToUniversalTime and as UTC for ToLocalTime. A local time that a DST
  // change skips is read with the offset before the change, one that occurs twice as the later
  // one (standard time for the usual DST rules).
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // Packed form: low 62 bits the tick count, top two bits the kind (0, 1, 2). A local value is
  // stored as its UTC tick count and read back in the local zone of the reader; a local moment
  // whose UTC ticks fall before year 1 wraps to the top of the 62-bit range.
  int64_t ToBinary() const;
  // Empty for kind bits 3 or a tick count beyond MaxTicks.
  static std::optional<DateTime> TryFromBinary(int64_t packed);
  // Same, with MinValue for a value TryFromBinary rejects.
  static DateTime FromBinary(int64_t packed) { return TryFromBinary(packed).value_or(DateTime()); }

  // Text forms in one fixed culture, so what the game writes it can always read back.
  std::string ToString() const;           // MM/dd/yyyy HH:mm:ss, e.g. 03/08/2021 14:05:09
  std::string ToShortDateString() const;  // MM/dd/yyyy
  // Tokens: yyyy, MM, dd, HH, mm, ss, and f to fffffff (leading fraction digits of the second),
  // each a whole run of its letter. Runs of other lengths ("yy"), text between single quotes and
  // every other character are copied as they are.
  std::string Format(std::string_view pattern) const;
  // yyyy-MM-ddTHH:mm:ss, then .fffffff without trailing zeros when there is a fraction,
  // then Z for UTC or the local offset (+hh:mm) for local.
  std::string ToIso8601() const;

  // "MM/dd/yyyy HH:mm:ss" or "MM/dd/yyyy" (midnight), blanks around the text allowed, nothing
  // else: every field has exactly its digits and must be in range.
  static std::optional<DateTime> Parse(std::string_view text, DateTimeKind kind = DateTimeKind::Unspecified);
  // The whole text must match the pattern (tokens as in Format); fields it lacks are 0001-01-01 00:00:00.
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern,
                                            DateTimeKind kind = DateTimeKind::Unspecified);
  // yyyy-MM-dd, optionally THH:mm[:ss[.fraction]] and then Z or an offset ±hh[:mm] (given in
  // UTC) or nothing (unspecified). Blanks around the text are allowed.
  static std::optional<DateTime> ParseIso8601(std::string_view text);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks};

}  // namespace engine

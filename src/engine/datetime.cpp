/*
 * Converts between a tick count and calendar fields, moves moments by spans or months, and shifts
 * them between UTC and local time. Days are counted from 0001-01-01, and std::chrono does the
 * calendar work once they are rebased to 1970. The zone helpers ask the C library for an offset at
 * a given second, and both the local conversions and the packed form are built on them. Results
 * pass through the constructor that clamps ticks to the supported range, so the field getters can
 * divide without handling negative counts.
 */
#include "engine/datetime.h"

#include <cassert>
#include <chrono>
#include <ctime>
#include <limits>

namespace engine {
namespace {
namespace chr = std::chrono;

// Comes to 719162, the day number of 1970-01-01 when 0001-01-01 is day 0.
constexpr int64_t kDaysBeforeUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;
// One past the largest count that fits in 62 bits. MaxTicks lies well below it, which leaves room
// at the top for wrapped negative UTC counts.
constexpr int64_t kTicksCeiling = int64_t{1} << 62;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

// Rounds toward negative infinity where plain division rounds toward zero. One tick before 1970
// must fall in second -1: -1 / 10,000,000 gives 0, and the correction makes it -1.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

chr::year_month_day CivilFromDays(int64_t days) {
  return chr::year_month_day{chr::sys_days{chr::days{days - kDaysBeforeUnixEpoch}}};
}

int64_t DaysFromCivil(chr::year_month_day date) {
  return chr::sys_days{date}.time_since_epoch().count() + kDaysBeforeUnixEpoch;
}

// Seconds east of UTC in the process's zone at a Unix time; empty where the C library cannot tell.
std::optional<int64_t> ZoneOffsetSeconds(int64_t unix_seconds) {
  // Checked before the cast, since a time_t narrower than 64 bits would otherwise receive a
  // different moment.
  if (unix_seconds < std::numeric_limits<std::time_t>::min() ||
      unix_seconds > std::numeric_limits<std::time_t>::max()) {
    return std::nullopt;
  }
  std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return std::nullopt;
  return local.tm_gmtoff;
}

// Falls back to the offset in force now, then to 0, so callers get a usable number even for years
// the C library cannot convert.
int64_t ZoneOffsetSecondsOrCurrent(int64_t unix_seconds) {
  if (auto offset = ZoneOffsetSeconds(unix_seconds)) return *offset;
  return ZoneOffsetSeconds(std::time(nullptr)).value_or(0);
}

// The offset to add to a UTC moment to get the local one.
int64_t OffsetAtUtc(int64_t utc_ticks) {
  int64_t seconds = FloorDiv(utc_ticks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
  return ZoneOffsetSecondsOrCurrent(seconds) * TimeSpan::TicksPerSecond;
}

// The offset to subtract from a local wall time to get UTC. Zones change their offset at most
// once within a day or so, so the offsets a day either side are the only candidates: the later
// one wins if the wall time exists under it, otherwise the earlier one (also in a skipped hour).
int64_t OffsetAtLocal(int64_t local_ticks) {
  int64_t wall = FloorDiv(local_ticks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
  constexpr int64_t kDay = 86'400;
  // The wall time is treated as if it were UTC here. That is wrong by the offset itself, but a
  // full day of margin still puts the two probes on either side of a nearby change.
  int64_t before = ZoneOffsetSecondsOrCurrent(wall - kDay);
  int64_t after = ZoneOffsetSecondsOrCurrent(wall + kDay);
  // Example with -5 h before a change and -4 h after it: a skipped 02:30 minus -4 h is 06:30 UTC,
  // where -5 h still applies, so the earlier offset is used and the result is 07:30 UTC.
  bool after_holds = ZoneOffsetSecondsOrCurrent(wall - after) == after;
  return (after_holds ? after : before) * TimeSpan::TicksPerSecond;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
  std::optional<DateTime> made = TryCreate(year, month, day, hour, minute, second, millisecond, kind);
  assert(made && "DateTime fields out of range");
  if (made) *this = *made;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
  // Month is tested before DaysInMonth is called, and the day check covers leap years: 29 February
  // passes for 2024 and fails for 2023.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    return std::nullopt;
  }
  chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                           chr::day{static_cast<unsigned>(day)}};
  int64_t ticks = DaysFromCivil(date) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                  minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                  millisecond * TimeSpan::TicksPerMillisecond;
  return DateTime(ticks, kind);
}

bool DateTime::IsLeapYear(int year) { return chr::year{year}.is_leap(); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  chr::year_month_day_last last{chr::year{year}, chr::month_day_last{chr::month{static_cast<unsigned>(month)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year()); }
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day()));
}
// Counts whole days since 1 January of the same year, plus one: 2021-03-01 is 59 days later, so
// day 60.
int DateTime::DayOfYear() const {
  int64_t days = ticks_ / TimeSpan::TicksPerDay;
  chr::year_month_day january_first{CivilFromDays(days).year(), chr::January, chr::day{1}};
  return static_cast<int>(days - DaysFromCivil(january_first)) + 1;
}
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

// 0001-01-01 was a Monday.
Weekday DateTime::DayOfWeek() const { return static_cast<Weekday>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares against the remaining room because adding first could overflow. The negative case may
  // add directly, as ticks_ is never below 0.
  if (ticks > 0 && ticks > MaxTicks - ticks_) return DateTime(MaxTicks, kind_);
  if (ticks < 0 && ticks_ + ticks < 0) return DateTime(0, kind_);
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
  return Add(TimeSpan::FromSeconds(milliseconds / 1000.0));
}
DateTime DateTime::AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
DateTime DateTime::AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
DateTime DateTime::AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
DateTime DateTime::AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

DateTime DateTime::AddMonths(int months) const {
  int64_t days = ticks_ / TimeSpan::TicksPerDay;
  chr::year_month_day date = CivilFromDays(days);
  // Months are numbered from zero across all years so that a carry is plain division. 2021-01-31
  // plus 1 gives 2021 * 12 + 0 + 1 = 24253, which splits into year 2021 and remainder 1, February,
  // and the day is then cut to 28.
  int64_t month_index = int64_t{static_cast<int>(date.year())} * 12 +
                        (static_cast<unsigned>(date.month()) - 1) + months;
  int64_t year = FloorDiv(month_index, 12);
  // The year is checked while still 64-bit, before it is narrowed for the chrono types. Saturating
  // here also drops the time of day.
  if (year < 1) return DateTime(0, kind_);
  if (year > 9999) return DateTime(MaxTicks, kind_);
  int month = static_cast<int>(month_index - year * 12) + 1;
  int day = static_cast<int>(static_cast<unsigned>(date.day()));
  if (int last = DaysInMonth(static_cast<int>(year), month); day > last) day = last;
  chr::year_month_day moved{chr::year{static_cast<int>(year)}, chr::month{static_cast<unsigned>(month)},
                            chr::day{static_cast<unsigned>(day)}};
  return DateTime(DaysFromCivil(moved) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // An unspecified value takes this path too. Near either end of the range the constructor clamps
  // the shifted ticks, so converting back may not restore the original.
  return DateTime(ticks_ - OffsetAtLocal(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ticks_ + OffsetAtUtc(ticks_), DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
  if (kind_ != DateTimeKind::Local) {
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | (uint64_t{static_cast<uint8_t>(kind_)} << 62));
  }
  // Kept as a raw integer because a DateTime would clamp a negative count to 0 and lose the
  // moment. With a +1 h offset, local 0001-01-01 00:00 gives -36,000,000,000, stored as 2^62 minus
  // that amount.
  int64_t utc = ticks_ - OffsetAtLocal(ticks_);
  if (utc < 0) utc += kTicksCeiling;
  return static_cast<int64_t>(static_cast<uint64_t>(utc) | (uint64_t{2} << 62));
}

std::optional<DateTime> DateTime::TryFromBinary(int64_t packed) {
  // Unsigned, so the shift brings in zeros and kind comes out as 0 to 3. A packed local value has
  // its top bit set and is negative as int64_t.
  auto bits = static_cast<uint64_t>(packed);
  auto kind = static_cast<unsigned>(bits >> 62);
  auto ticks = static_cast<int64_t>(bits & kTicksMask);
  switch (kind) {
    case 0:
    case 1:
      if (ticks > MaxTicks) return std::nullopt;
      return DateTime(ticks, static_cast<DateTimeKind>(kind));
    case 2:
      // UTC ticks may lie up to a day outside the range when the zone offset pushes a local
      // moment near either end across it; before year 1 they are wrapped to the top.
      if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) {
        ticks -= kTicksCeiling;
      } else if (ticks > MaxTicks + TimeSpan::TicksPerDay) {
        return std::nullopt;
      }
      // Ticks may be negative or above MaxTicks until the offset is added, and the constructor
      // clamps whatever still lies outside. The offset is looked up afresh, so a reader in another
      // zone gets the same moment with different local fields.
      return DateTime(ticks + OffsetAtUtc(ticks), DateTimeKind::Local);
    default:
      return std::nullopt;
  }
}

}  // namespace engine

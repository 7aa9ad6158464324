#pragma once
// A signed length of time in 100 ns ticks: what subtracting two date-times gives, and what
// countdown labels read their days, hours, minutes and seconds from.
#include <compare>
#include <cstdint>

namespace engine {

struct TimeSpan {
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  int64_t ticks = 0;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t tick_count) : ticks(tick_count) {}

  // Rounded to the nearest tick; NaN gives zero, huge values saturate.
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
  static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
  static TimeSpan FromDays(double days) { return FromSeconds(days * 86400.0); }

  constexpr int64_t Ticks() const { return ticks; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

  // Whole components, truncated toward zero; all carry the sign of the span
  // (-90 s is 0 days, 0 hours, -1 minute, -30 seconds).
  constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
  friend constexpr TimeSpan operator-(TimeSpan a) { return TimeSpan(-a.ticks); }
  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks + b.ticks); }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks - b.ticks); }
};

}  // namespace engine

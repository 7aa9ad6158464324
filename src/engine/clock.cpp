/*
 * Answers "now" from the clock set for the current world, or from one shared system clock when
 * none is set. DateTime's static functions go through Clock::Current, so replacing the clock
 * changes them too. Local time and today's date are derived from each clock's UtcNow.
 */
#include "engine/clock.h"

#include <chrono>
#include <cmath>

#include "engine/world.h"

namespace engine {
namespace {
PerWorld<Clock*> g_current{nullptr};

SystemClock& TheSystemClock() {
  static SystemClock clock;
  return clock;
}
}  // namespace

// The system clock is a static, gone after every world: it asks only a world still in use.
Clock::~Clock() {
  if (Clock** current = g_current.IfMade(); current && *current == this) *current = nullptr;
}

DateTime Clock::Now() const { return UtcNow().ToLocalTime(); }

DateTime Clock::Today() const { return Now().Date(); }

Clock& Clock::Current() { return g_current() != nullptr ? *g_current() : TheSystemClock(); }

void Clock::Set(Clock* clock) { g_current() = clock; }

DateTime SystemClock::UtcNow() const {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  // Rounds down to whole 100 ns ticks, counted from the Unix epoch until UnixEpochTicks is added.
  auto since_epoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(DateTime::UnixEpochTicks + since_epoch.count(), DateTimeKind::Utc);
}

void FixedClock::Set(DateTime moment) {
  // Conversion has to come before the relabelling below, which would otherwise mark local digits
  // as UTC.
  if (moment.Kind() == DateTimeKind::Local) moment = moment.ToUniversalTime();
  now_ = moment.WithKind(DateTimeKind::Utc);
  remainder_ticks_ = 0.0;
}

void FixedClock::Advance(double seconds) {
  if (std::isnan(seconds)) return;
  if (std::isinf(seconds)) {
    // An infinite step goes straight to the end or the start of the calendar, as it has no whole
    // and fractional part to split.
    now_ = DateTime(seconds > 0 ? DateTime::MaxTicks : 0, DateTimeKind::Utc);
    remainder_ticks_ = 0.0;
    return;
  }
  // Whole seconds are added apart from the fraction, so a long step does not cost the fraction its
  // precision.
  TimeSpan whole = TimeSpan::FromSeconds(std::trunc(seconds));
  double ticks = (seconds - std::trunc(seconds)) * static_cast<double>(TimeSpan::TicksPerSecond) + remainder_ticks_;
  double rounded = std::round(ticks);
  // A step of 1/60 s is 166666.67 ticks: it moves 166667 and keeps -0.33, the next moves 166666
  // and keeps 0.33, the third moves 166667, which makes 500000 in three steps.
  remainder_ticks_ = ticks - rounded;
  now_ = now_.Add(whole).AddTicks(static_cast<int64_t>(rounded));
}

DateTime DateTime::UtcNow() { return Clock::Current().UtcNow(); }
DateTime DateTime::Now() { return Clock::Current().Now(); }
DateTime DateTime::Today() { return Clock::Current().Today(); }

}  // namespace engine

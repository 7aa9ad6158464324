#pragma once
// Where "now" comes from. Gameplay asks Clock::Current() (or DateTime::UtcNow()) instead of the
// wall clock, so tests can pin the time and the headless game can run it with game time.
#include "engine/datetime.h"

namespace engine {

class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  // A clock destroyed while current hands "now" back to the system clock.
  virtual ~Clock();

  virtual DateTime UtcNow() const = 0;  // kind Utc
  DateTime Now() const;                 // local
  DateTime Today() const;               // local midnight

  // The system clock until Set is given another; Set(nullptr) goes back to the system clock.
  // The caller keeps ownership and must outlive its use (or be destroyed, see above).
  static Clock& Current();
  static void Set(Clock* clock);
};

class SystemClock final : public Clock {
 public:
  DateTime UtcNow() const override;  // real time, to 100 ns
};

// Stands still until told otherwise.
class FixedClock final : public Clock {
 public:
  FixedClock() = default;
  explicit FixedClock(DateTime moment) { Set(moment); }

  DateTime UtcNow() const override { return now_; }
  // A local moment is converted; an unspecified one is taken as UTC.
  void Set(DateTime moment);
  // Moves by a number of seconds (negative goes back, saturating at the ends of the calendar).
  // Sub-tick remainders are carried over, so frame-sized steps add up exactly: 60 steps of
  // 1/60 s move the clock by exactly one second.
  void Advance(double seconds);

 private:
  DateTime now_{0, DateTimeKind::Utc};
  double remainder_ticks_ = 0.0;  // in [-0.5, 0.5]
};

}  // namespace engine

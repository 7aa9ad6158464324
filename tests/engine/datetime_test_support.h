#pragma once
// Helpers shared by the date-time and clock tests.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "engine/datetime.h"

namespace engine {
// Failure messages show the moment, not its bytes.
inline void PrintTo(const DateTime& value, std::ostream* out) {
  static const char* const kKinds[] = {"unspecified", "UTC", "local"};
  *out << value.ToIso8601() << " (" << value.Ticks() << " ticks, " << kKinds[static_cast<int>(value.Kind())] << ")";
}
}  // namespace engine

// Puts the process in a named time zone for one test and restores the previous one after it,
// so zone-dependent tests give the same answers on every machine.
class TimeZoneGuard {
 public:
  explicit TimeZoneGuard(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZoneGuard() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  TimeZoneGuard(const TimeZoneGuard&) = delete;
  TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

 private:
  std::optional<std::string> previous_;
};

#include "engine/timespan.h"

#include <cmath>
#include <limits>

namespace engine {

TimeSpan TimeSpan::FromSeconds(double seconds) {
  if (std::isnan(seconds)) return TimeSpan();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // Whole and fractional seconds apart, so large values keep their sub-second ticks.
  double whole = std::trunc(seconds);
  if (std::fabs(whole) >= static_cast<double>(kMax / TicksPerSecond)) {
    return TimeSpan(seconds < 0 ? -kMax : kMax);
  }
  int64_t ticks = static_cast<int64_t>(whole) * TicksPerSecond;
  ticks += std::llround((seconds - whole) * static_cast<double>(TicksPerSecond));
  return TimeSpan(ticks);
}

}  // namespace engine

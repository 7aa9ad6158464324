#pragma once
// Displayed scores count in whole points towards the real one. The frame step is rounded
// away from the shown value (up while rising, down while falling), so the count always lands
// exactly on the target and never passes it; the float noise of a frame step (1/60 s times
// 300 points is a hair over 5) does not count as an extra point.
#include <cmath>

inline double RollTowards(double current, double target, double maxStep) {
  constexpr double kNoise = 1e-4;
  double gap = target - current;
  if (std::fabs(gap) <= maxStep) return target;
  if (maxStep <= 0) return current;
  return gap > 0 ? std::ceil(current + maxStep - kNoise) : std::floor(current - maxStep + kNoise);
}

#pragma once
// A pair of cell coordinates or offsets: column x, row y.
#include <cstdint>

struct int2 {
  int32_t x = 0;
  int32_t y = 0;
  constexpr int2() = default;
  constexpr int2(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  constexpr bool operator==(const int2&) const = default;
};

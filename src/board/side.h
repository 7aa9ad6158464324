#pragma once
// The eight directions from a board cell to its neighbours, and Null for none. Stored as a
// 32-bit integer; a value outside 0..8 acts as Null in every helper.
#include <cstdint>

enum class Side : int32_t {
  Null = 0,
  Top = 1,
  Bottom = 2,
  Right = 3,
  Left = 4,
  TopRight = 5,
  TopLeft = 6,
  BottomRight = 7,
  BottomLeft = 8,
};

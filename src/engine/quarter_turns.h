#pragma once
// An angle split into whole quarter turns and what is left, for sine and cosine
// (portable_math.cpp).

namespace engine {

// x = turns·π/2 + (hi + lo) with |hi + lo| <= π/4, turns taken modulo 4; hi + lo is the rest
// to about 2^-106 of itself however near x falls to a multiple of π/2.
struct QuarterTurns {
  int turns = 0;
  double hi = 0, lo = 0;
};

// For a finite x > π/4.
QuarterTurns SplitQuarterTurns(double x);

}  // namespace engine

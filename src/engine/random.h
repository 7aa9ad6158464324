#pragma once
// One seedable generator for the whole game: the same seed and the same input give the same game.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform integer in [a, b): b is excluded. Returns a when b <= a.
  static int Range(int a, int b);
  // Uniform real in [a, b]: both ends included.
  static float Range(float a, float b);
  static float value();  // [0, 1]
  static uint64_t NextBits();

  // The whole generator state, so a caller can save and restore it.
  struct State { uint64_t s[4]; };
  static State GetState();
  static void SetState(const State& state);
};

}  // namespace engine

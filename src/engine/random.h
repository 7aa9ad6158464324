#pragma once
// One seedable generator for the whole game: the same seed and the same input give the same
// game. What only shows (particles, shakes, confetti) draws from a generator of its own,
// EffectsRandom(), so showing more or fewer of them never changes the game's draws.
#include <cstdint>

namespace engine {

// xoshiro256**: small, fast, and identical on every platform (unlike std distributions).
class RandomGenerator {
 public:
  struct State { uint64_t s[4]; };

  RandomGenerator();
  explicit RandomGenerator(uint64_t seed) { Seed(seed); }

  void Seed(uint64_t seed);
  // Uniform integer in [a, b): b is excluded. Returns a when b <= a.
  int Range(int a, int b);
  // Uniform real in [a, b]: both ends included.
  float Range(float a, float b);
  float value();  // [0, 1]
  uint64_t NextBits();

  State state;
};

class Random {
 public:
  using State = RandomGenerator::State;

  static void Seed(uint64_t seed);
  static int Range(int a, int b);
  static float Range(float a, float b);
  static float value();
  static uint64_t NextBits();

  // The whole generator state, so a caller can save and restore it.
  static State GetState();
  static void SetState(const State& state);
};

// The generator of what only shows. Never seeded by the game; nothing that plays reads it.
RandomGenerator& EffectsRandom();

}  // namespace engine

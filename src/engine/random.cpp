/*
 * Draws random numbers from a 256-bit state by shifts, xors and multiplications on unsigned 64-bit
 * words, which wrap by definition. Both Range overloads and value() get their bits from
 * NextBits(), so each call moves the one shared sequence on. Random's static calls forward to a
 * generator held in a PerWorld, and EffectsRandom() holds a second one apart from it.
 */
#include "engine/random.h"

#include "engine/world.h"

namespace engine {
namespace {

// k must stay within 1 to 63: a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

RandomGenerator& Game() {
  static PerWorld<RandomGenerator> game;
  return game();
}

}  // namespace

RandomGenerator::RandomGenerator()
    : state{{0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull}} {}

void RandomGenerator::Seed(uint64_t seed) {
  // SplitMix advances the local seed by reference, so the four words differ and the state can't be
  // all zeros, where xoshiro would stick.
  for (auto& s : state.s) s = SplitMix(seed);
}

uint64_t RandomGenerator::NextBits() {
  auto& s = state.s;
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int RandomGenerator::Range(int a, int b) {
  if (b <= a) return a;
  // Widened first, since b - a can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = NextBits();
  while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float RandomGenerator::value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float RandomGenerator::Range(float a, float b) { return a + (b - a) * value(); }

void Random::Seed(uint64_t seed) { Game().Seed(seed); }
int Random::Range(int a, int b) { return Game().Range(a, b); }
float Random::Range(float a, float b) { return Game().Range(a, b); }
float Random::value() { return Game().value(); }
uint64_t Random::NextBits() { return Game().NextBits(); }
Random::State Random::GetState() { return Game().state; }
void Random::SetState(const State& state) { Game().state = state; }

RandomGenerator& EffectsRandom() {
  static PerWorld<RandomGenerator> effects{RandomGenerator(0x65666665637473ull)};
  return effects();
}

}  // namespace engine

/*
 * Runs one shake at a time: Add starts it, Step ages it and works out the offset that Offset
 * returns. A positive seconds marks it as running.
 */
#include "engine/shake.h"

#include <algorithm>

#include "engine/portable_math.h"
#include "engine/random.h"
#include "engine/world.h"

namespace engine {
namespace {

struct State {
  float strength = 0, seconds = 0, age = 0;
  float phaseX = 0, phaseY = 0;
  Vec2 offset;
};

State& Now() {
  static PerWorld<State> state;
  return state();
}

constexpr float kCyclesPerSecond = 22;

}  // namespace

void Shake::Add(float strength, float seconds) {
  State& s = Now();
  if (strength <= 0 || seconds <= 0) return;
  // Strength left, falling in a straight line: 1 over 2 seconds leaves 0.75 at age 0.5, so 0.7 is
  // ignored and 0.8 takes over.
  const float left = s.seconds > 0 ? s.strength * (1 - s.age / s.seconds) : 0;
  if (strength < left) return;
  s.strength = strength;
  s.seconds = seconds;
  s.age = 0;
  s.phaseX = EffectsRandom().Range(0.0f, 6.2831853f);
  s.phaseY = EffectsRandom().Range(0.0f, 6.2831853f);
}

void Shake::Step(float dt) {
  State& s = Now();
  if (s.seconds <= 0) return;
  s.age += dt;
  if (s.age >= s.seconds) {
    // Clears the offset too, or the last wobble would stay in the picture.
    s = State{};
    return;
  }
  // Squared below, so halfway through the swing is a quarter of the strength.
  const float fade = 1 - s.age / s.seconds;
  const float w = 6.2831853f * kCyclesPerSecond * s.age;
  // Two unrelated wobbles, so the board does not swing along one line.
  s.offset = Vec2{Sin(w + s.phaseX), Sin(w * 1.37f + s.phaseY)} * (s.strength * fade * fade);
}

Vec2 Shake::Offset() { return Now().offset; }
bool Shake::active() { return Now().seconds > 0; }
void Shake::Reset() { Now() = State{}; }

}  // namespace engine

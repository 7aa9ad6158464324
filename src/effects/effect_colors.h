#pragma once
// The chip colours as effects show them: brighter than the chips' own tints, so sparks and
// flashes read against the board.
#include <array>

#include "engine/math.h"

namespace effects {

inline constexpr std::array<engine::Color, 6> kChipGlow{{{1.0f, 0.42f, 0.42f, 1},
                                                          {0.45f, 0.92f, 0.45f, 1},
                                                          {0.38f, 0.68f, 1.0f, 1},
                                                          {1.0f, 0.86f, 0.32f, 1},
                                                          {0.84f, 0.52f, 1.0f, 1},
                                                          {1.0f, 0.66f, 0.3f, 1}}};

// A chip colour's glow; white for no colour.
inline engine::Color Glow(int colour) {
  return colour >= 0 && colour < 6 ? kChipGlow[static_cast<size_t>(colour)] : engine::Color::White();
}

// Part of the way to white: the hot middle of a flash.
inline engine::Color Whiter(engine::Color c, float t) { return engine::Color::Lerp(c, engine::Color::White(), t); }

inline engine::Color Faded(engine::Color c) { return {c.r, c.g, c.b, 0}; }

}  // namespace effects

#pragma once
// The result of a play as the one JSON object chipfall-sim prints: keys in a fixed order,
// the same bytes for the same result.
#include <string>

#include "sim_play.h"

namespace sim {

// One line, no trailing newline.
std::string ToJson(const PlayResult& result);

}  // namespace sim

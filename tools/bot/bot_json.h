#pragma once
// The bot's results as JSON: keys in a fixed order and rounded figures, so the same plays
// print the same bytes.
#include <string>
#include <vector>

#include "bot_stats.h"

namespace bot {

struct RunSummary {
  std::string pack;
  Policy policy = Policy::Best;
  uint64_t seed = 1;
  std::vector<LevelStats> levels;
  std::vector<PlayRecord> faults;  // broken invariants, failed plays, crashes; listed only when any
  double playsPerSecond = 0;
};

// {"pack", "policy", "seed", "levels": [...], "playsPerSecond"}, plus "faults" when any.
std::string ToJson(const RunSummary& run);

struct SoakSummary {
  std::string pack;
  uint64_t seed = 1;
  int plays = 0;
  std::vector<PlayRecord> crashes, broken, failed, stuck;
  double playsPerSecond = 0;
};

std::string ToJson(const SoakSummary& soak);

}  // namespace bot

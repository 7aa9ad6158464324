#pragma once
// The figures of a batch of plays, per level: what a level designer reads to judge how
// hard a level is. Computed from the plays in (level, seed) order, so the same plays give
// the same figures however they were spread over workers.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "bot_play.h"

namespace bot {

struct Interval {
  double low = 0;
  double high = 1;
};

// The 95 % Wilson score interval of a pass rate; [0, 1] for no plays.
Interval WilsonInterval(int wins, int plays);

// Nearest-rank percentile (p in 0..100) of the values; 0 for none.
int Percentile(std::vector<int> values, double p);

struct LevelStats {
  int level = 0;
  int plays = 0;
  int wins = 0;
  double passRate = 0;
  Interval interval;
  std::array<int, 4> stars{};  // plays ending with 0, 1, 2, 3 stars (every non-win: 0)
  int p10 = 0, p50 = 0, p90 = 0;  // score
  std::optional<double> leftOnWin;  // mean moves or seconds left; none without a win
  double seconds = 0;  // mean game time per play
  std::vector<uint64_t> stuck;  // seeds
  // The raw figures the ones above come from, kept so shards of a run add up exactly.
  std::vector<int> scores;  // every play's score, sorted
  // Sums in millionths: whole numbers add up the same in any order.
  int64_t leftMicros = 0;  // over the wins
  int64_t secondsMicros = 0;
};

// Fills in the pass rate, interval, percentiles and means from plays, wins, scores and sums.
void Finish(LevelStats& s);

// Adds the plays of `more` (the same level) to `into` and finishes it.
void Add(LevelStats& into, const LevelStats& more);

// One entry per level that has plays, in level order; records of one policy.
std::vector<LevelStats> Summarise(const std::vector<PlayRecord>& records);

}  // namespace bot

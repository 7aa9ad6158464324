/*
 * Groups play records by level and works out the statistics of each. A LevelStats holds raw data,
 * which are counts, scores and sums in millionths, and figures derived from them by Finish.
 * Summarise and Add change the raw part and then call Finish, which must follow any such change.
 */
#include "bot_stats.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace bot {
namespace {

// Whole millionths add up exactly in any order, unlike doubles, so shards merge to the same sums
// as a single run.
int64_t Micros(double v) { return std::llround(v * 1e6); }

}  // namespace

// Stays useful at the extremes: 10 wins of 10 give about 0.72 to 1, not a width of zero.
Interval WilsonInterval(int wins, int plays) {
  if (plays <= 0) return {};
  constexpr double z = 1.959963984540054;  // two-sided 95 %
  const double n = plays;
  const double p = wins / n;
  const double z2n = z * z / n;
  const double centre = (p + z2n / 2) / (1 + z2n);
  const double half = z / (1 + z2n) * std::sqrt(p * (1 - p) / n + z2n / (4 * n));
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Picks an actual value by nearest rank: for p 10 of 25 values, ceil(2.5) = 3 takes the third
// smallest. The lower bound of 1 keeps rank - 1 from wrapping.
int Percentile(std::vector<int> values, double p) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  const double n = static_cast<double>(values.size());
  const auto rank = static_cast<size_t>(std::clamp(std::ceil(p / 100.0 * n), 1.0, n));
  return values[rank - 1];
}

void Finish(LevelStats& s) {
  std::ranges::sort(s.scores);
  std::ranges::sort(s.stuck);
  s.passRate = s.plays > 0 ? static_cast<double>(s.wins) / s.plays : 0;
  s.interval = WilsonInterval(s.wins, s.plays);
  s.p10 = Percentile(s.scores, 10);
  s.p50 = Percentile(s.scores, 50);
  s.p90 = Percentile(s.scores, 90);
  s.leftOnWin.reset();
  if (s.wins > 0) s.leftOnWin = static_cast<double>(s.leftMicros) / 1e6 / s.wins;
  s.seconds = s.plays > 0 ? static_cast<double>(s.secondsMicros) / 1e6 / s.plays : 0;
}

void Add(LevelStats& into, const LevelStats& more) {
  into.plays += more.plays;
  into.wins += more.wins;
  for (size_t i = 0; i < into.stars.size(); ++i) into.stars[i] += more.stars[i];
  into.stuck.insert(into.stuck.end(), more.stuck.begin(), more.stuck.end());
  into.scores.insert(into.scores.end(), more.scores.begin(), more.scores.end());
  into.leftMicros += more.leftMicros;
  into.secondsMicros += more.secondsMicros;
  Finish(into);
}

std::vector<LevelStats> Summarise(const std::vector<PlayRecord>& records) {
  std::map<int, std::vector<const PlayRecord*>> byLevel;
  for (const PlayRecord& r : records) byLevel[r.task.level].push_back(&r);

  std::vector<LevelStats> out;
  for (auto& [level, plays] : byLevel) {
    std::ranges::sort(plays, [](const PlayRecord* a, const PlayRecord* b) { return a->task.seed < b->task.seed; });
    LevelStats s;
    s.level = level;
    s.plays = static_cast<int>(plays.size());
    for (const PlayRecord* r : plays) {
      s.scores.push_back(r->score);
      s.secondsMicros += Micros(r->seconds);
      const bool won = r->end == End::Win;
      // Entry 0 counts the plays not won as well as wins without a star; the clamp keeps the index
      // within the four entries.
      s.stars[won ? std::clamp(r->stars, 0, 3) : 0] += 1;
      if (won) {
        ++s.wins;
        s.leftMicros += Micros(r->left);
      }
      if (r->end == End::Stuck) s.stuck.push_back(r->task.seed);
    }
    Finish(s);
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace bot

#include "board/level_settling.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int kMax = LevelProfile::maxSize;

struct Board {
  const LevelProfile& r;
  bool Exists(int x, int y) const { return x >= 0 && y >= 0 && x < r.width && y < r.height && r.GetCell(x, y); }
  // Whether a border stands between (x, y) and its neighbour (x + dx, y + dy).
  bool Border(int x, int y, int dx, int dy) const {
    if (dx != 0) return r.GetBorderV(dx > 0 ? x : x - 1, y);
    return r.GetBorderH(x, dy > 0 ? y : y - 1);
  }
  // The neighbour (x + dx, y + dy) when it exists and nothing stands between.
  bool Linked(int x, int y, int dx, int dy) const {
    return Exists(x + dx, y + dy) && !Border(x, y, dx, dy);
  }
};

std::string CellList(const std::vector<int>& cells) {
  std::string out;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out.append(i + 1 == cells.size() ? " and " : ", ");
    out.append("(").append(std::to_string(cells[i] % kMax)).append(", ").append(std::to_string(cells[i] / kMax)).append(")");
  }
  return out;
}

// Where a chip in (x, y) is handed on: down its gravity (record rows count downwards; a code
// outside 0-3 keeps the template's, down) and through its teleport. -1: nowhere.
std::array<int, 2> Next(const Board& b, int x, int y) {
  std::array<int, 2> out{-1, -1};
  int dx = 0, dy = 1;
  switch (b.r.GetGravity(x, y)) {
    case 1: dx = -1, dy = 0; break;
    case 2: dx = 0, dy = -1; break;
    case 3: dx = 1, dy = 0; break;
    default: break;
  }
  if (b.Linked(x, y, dx, dy)) out[0] = (y + dy) * kMax + x + dx;
  if (const int n = b.r.GetTeleport(x, y); n >= 1 && n <= LevelProfile::cellCount) {
    const int tx = (n - 1) % kMax, ty = (n - 1) / kMax;
    if (b.Exists(tx, ty)) out[1] = ty * kMax + tx;
  }
  return out;
}

// Groups of cells that hand chips round among themselves: each reaches every other and
// itself again. A chip in such a group with a free cell in it never comes to rest.
std::vector<std::vector<int>> Rings(const Board& b) {
  constexpr size_t kCells = LevelProfile::cellCount;
  std::array<std::array<int, 2>, kCells> next;
  next.fill({-1, -1});
  // Every hand-on backwards, grouped by the cell it leads to (two at most leave a cell).
  std::array<int, kCells> out{};  // hand-ons not yet known to drain
  std::array<int, kCells + 1> firstFrom{};
  for (int y = 0; y < b.r.height; ++y)
    for (int x = 0; x < b.r.width; ++x)
      if (b.Exists(x, y)) {
        const int c = y * kMax + x;
        next[static_cast<size_t>(c)] = Next(b, x, y);
        for (int n : next[static_cast<size_t>(c)])
          if (n >= 0) {
            ++out[static_cast<size_t>(c)];
            ++firstFrom[static_cast<size_t>(n) + 1];
          }
      }
  for (size_t c = 0; c < kCells; ++c) firstFrom[c + 1] += firstFrom[c];
  std::array<int, 2 * kCells> from{};
  std::array<int, kCells> filled{};
  for (int c = 0; c < static_cast<int>(kCells); ++c)
    for (int n : next[static_cast<size_t>(c)])
      if (n >= 0) from[static_cast<size_t>(firstFrom[static_cast<size_t>(n)] + filled[static_cast<size_t>(n)]++)] = c;
  // Cells whose every way leads off the board drain; what is left reaches a ring.
  std::array<bool, kCells> drains{};
  std::array<int, kCells> todo{};
  size_t pending = 0;
  for (int c = 0; c < static_cast<int>(kCells); ++c)
    if (out[static_cast<size_t>(c)] == 0) todo[pending++] = c;
  while (pending > 0) {
    const int c = todo[--pending];
    drains[static_cast<size_t>(c)] = true;
    for (int i = firstFrom[static_cast<size_t>(c)]; i < firstFrom[static_cast<size_t>(c) + 1]; ++i)
      if (const int p = from[static_cast<size_t>(i)]; --out[static_cast<size_t>(p)] == 0) todo[pending++] = p;
  }
  auto reach = [&](int start) {
    std::array<bool, kCells> seen{};
    std::vector<int> walk{start};
    while (!walk.empty()) {
      const int c = walk.back();
      walk.pop_back();
      for (int n : next[static_cast<size_t>(c)])
        if (n >= 0 && !drains[static_cast<size_t>(n)] && !seen[static_cast<size_t>(n)]) {
          seen[static_cast<size_t>(n)] = true;
          walk.push_back(n);
        }
    }
    return seen;
  };
  std::vector<std::vector<int>> rings;
  std::array<bool, kCells> placed{};
  for (int c = 0; c < static_cast<int>(kCells); ++c) {
    if (drains[static_cast<size_t>(c)] || placed[static_cast<size_t>(c)]) continue;
    const auto fromC = reach(c);
    if (!fromC[static_cast<size_t>(c)]) continue;
    std::vector<int> ring;
    for (int d = 0; d < static_cast<int>(kCells); ++d)
      if (fromC[static_cast<size_t>(d)] && reach(d)[static_cast<size_t>(c)]) {
        ring.push_back(d);
        placed[static_cast<size_t>(d)] = true;
      }
    rings.push_back(std::move(ring));
  }
  return rings;
}

bool AnyGenerator(const Board& b) {
  for (int y = 0; y < b.r.height; ++y)
    for (int x = 0; x < b.r.width; ++x)
      if (b.Exists(x, y) && b.r.GetGenerator(x, y)) return true;
  return false;
}

// What a cell starts with, as the board builder reads it: a colour label, any colour, or
// nothing that could match.
enum class Start { None, Random, Label };

Start StartOf(const LevelProfile& r, int x, int y, int& label) {
  const int block = r.GetBlock(x, y);
  const int chip = r.GetChip(x, y);
  if (block >= 1 && block <= 4) return Start::None;  // crates and weed hold no chip
  if (block >= 6) return chip == 0 ? Start::Random : Start::None;  // a chest's chip
  if (chip == 0 || (block == 5 && chip == -1)) return Start::Random;
  if (chip >= 1 && chip <= 6) {
    label = chip - 1;
    return Start::Label;
  }
  return Start::None;  // none, stone, sugar
}

// Why no move can ever be made on a board that nothing refills, or nothing.
std::optional<std::string> NoMoveEver(const Board& b) {
  std::array<int, 6> fixed{};
  int random = 0;
  std::vector<int> chips;
  for (int y = 0; y < b.r.height; ++y)
    for (int x = 0; x < b.r.width; ++x) {
      if (!b.Exists(x, y)) continue;
      if (b.r.GetPowerup(x, y) > 0) return std::nullopt;  // special pieces mix without a run
      int label = 0;
      const Start s = StartOf(b.r, x, y, label);
      if (s == Start::None) continue;
      chips.push_back(y * kMax + x);
      if (s == Start::Random)
        ++random;
      else
        ++fixed[static_cast<size_t>(label)];
    }
  const int most = *std::ranges::max_element(fixed) + random;
  if (most < 3) {
    std::string what = "no generator, and no three chips of one colour on the board: no move can ever be made";
    if (!chips.empty() && chips.size() <= 8) what += " (chips at " + CellList(chips) + ")";
    return what;
  }
  // A run needs three linked cells in a line and a fourth beside one of them to swap in from.
  for (int y = 0; y < b.r.height; ++y)
    for (int x = 0; x < b.r.width; ++x)
      for (const auto [dx, dy] : {std::array<int, 2>{1, 0}, std::array<int, 2>{0, 1}}) {
        if (!b.Exists(x, y) || !b.Linked(x, y, dx, dy) || !b.Linked(x + dx, y + dy, dx, dy)) continue;
        for (int k = 0; k < 3; ++k) {
          const int cx = x + k * dx, cy = y + k * dy;
          for (const auto [ox, oy] : {std::array<int, 2>{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const bool inLine = (ox == dx && oy == dy && k < 2) || (ox == -dx && oy == -dy && k > 0);
            if (!inLine && b.Linked(cx, cy, ox, oy)) return std::nullopt;
          }
        }
      }
  return "no generator, and no three linked cells in a line with a fourth beside them: no move can ever be made";
}

}  // namespace

std::vector<LevelPackLine> UnsettledWarnings(const LevelProfile& level, const std::string& file) {
  std::vector<LevelPackLine> lines;
  if (level.width < 1 || level.height < 1 || level.width > kMax || level.height > kMax) return lines;
  const Board b{level};
  auto warn = [&](const char* field, std::optional<int2> cell, std::string what) {
    lines.push_back({file, "", level.level, field, cell, std::move(what), true});
  };
  for (const std::vector<int>& ring : Rings(b))
    warn("gravity", int2(ring.front() % kMax, ring.front() / kMax),
         (ring.size() == 1 ? "the cell " + CellList(ring) + " hands chips to itself"
                           : "cells " + CellList(ring) + " hand chips round in a ring") +
             ": chips there never settle");
  const bool generators = AnyGenerator(b);
  if (generators && level.chipCount <= 2)
    warn("chipCount", std::nullopt,
         std::to_string(level.chipCount) + (level.chipCount == 1 ? " colour" : " colours") +
             " with generators: refills match again and again and the board may never settle");
  if (!generators)
    if (std::optional<std::string> why = NoMoveEver(b)) warn("slot", std::nullopt, *why);
  return lines;
}

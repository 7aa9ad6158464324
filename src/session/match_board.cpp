// The match through one cell: the straight runs of the centre chip's colour that reach it,
// walked by cell position and stopped by gaps, borders and chips that cannot match.
#include "session/match_board.h"

#include <array>
#include <utility>

#include "board/chip.h"
#include "board/field.h"
#include "board/field_assistant.h"
#include "board/level_profile.h"
#include "board/cell.h"
#include "board/chip_holder.h"

namespace {

constexpr int kWildcard = 10;
constexpr int kColours = 6;

// No run on a board is longer than a side; the walk never needs more room.
struct Run {
  std::array<Chip*, LevelProfile::maxSize> chips;
  int size = 0;
};

struct Direction {
  int dx, dy;
  Side back;  // towards the centre
};
constexpr Direction kTop{0, 1, Side::Bottom};
constexpr Direction kBottom{0, -1, Side::Top};
constexpr Direction kRight{1, 0, Side::Left};
constexpr Direction kLeft{-1, 0, Side::Right};

Chip* Owned(const Cell* cell) {
  const ChipHolder* holder = cell ? cell->chipHolder.get() : nullptr;
  return holder ? holder->chip.get() : nullptr;
}

void Append(ChipList& chips, const Run& run) {
  for (int i = 0; i < run.size; ++i) chips.emplace_back(run.chips[static_cast<size_t>(i)]);
}

}  // namespace

MatchBoard::MatchBoard(const Field* field, bool snapshot) : field_(field) {
  if (!field || !snapshot) return;
  cells_.resize(static_cast<size_t>(field->width * field->height));
  for (int y = 0; y < field->height; ++y)
    for (int x = 0; x < field->width; ++x) {
      Cell* s = Cell::GetCell(x, y);
      cells_[static_cast<size_t>(y * field->width + x)] = {s, Owned(s)};
    }
}

MatchBoard::Spot MatchBoard::At(int x, int y) const {
  // Board construction puts every cell on the field's rectangle.
  if (field_ && (x < 0 || y < 0 || x >= field_->width || y >= field_->height)) return {};
  if (!cells_.empty()) return cells_[static_cast<size_t>(y * field_->width + x)];
  Cell* s = Cell::GetCell(x, y);
  return {s, Owned(s)};
}

void MatchBoard::Exchange(int ax, int ay, int bx, int by) {
  if (cells_.empty()) return;
  auto inside = [this](int x, int y) { return x >= 0 && y >= 0 && x < field_->width && y < field_->height; };
  if (!inside(ax, ay) || !inside(bx, by)) return;
  std::swap(cells_[static_cast<size_t>(ay * field_->width + ax)].chip,
            cells_[static_cast<size_t>(by * field_->width + bx)].chip);
}

// Steps 3 to 8 of the analysis, with the centre chip's colour as it stands.
std::optional<SessionAssistant::Solution> MatchBoard::AnalyseAs(const Cell& cell, Chip& centre) const {
  const int id = centre.id;
  auto walk = [&](Direction d) {
    Run run;
    int x = cell.x;
    int y = cell.y;
    while (run.size < LevelProfile::maxSize) {
      x += d.dx;
      y += d.dy;
      const Spot next = At(x, y);
      Chip* c = next.chip;
      if (!c || (c->id != id && c->id != kWildcard) || !c->IsMatchable()) break;
      if (!(*next.cell)[d.back]) break;  // a border between it and the centre's side
      run.chips[static_cast<size_t>(run.size++)] = c;
    }
    return run;
  };
  const Run top = walk(kTop);
  const Run bottom = walk(kBottom);
  const Run right = walk(kRight);
  const Run left = walk(kLeft);
  const int horizontal = right.size + left.size;
  const int vertical = top.size + bottom.size;
  if (horizontal < 2 && vertical < 2) return std::nullopt;

  SessionAssistant::Solution s;
  s.h = horizontal >= 2;
  s.v = vertical >= 2;
  s.chips.reserve(static_cast<size_t>(1 + (s.h ? horizontal : 0) + (s.v ? vertical : 0)));
  s.chips.emplace_back(&centre);
  if (s.h) {
    Append(s.chips, right);
    Append(s.chips, left);
  }
  if (s.v) {
    Append(s.chips, top);
    Append(s.chips, bottom);
  }
  s.count = static_cast<int>(s.chips.size());
  s.x = cell.x;
  s.y = cell.y;
  s.id = id;
  for (const auto& c : s.chips) s.goalValue += c->GoalValue();
  s.goalValue += MatchGoalBonus(s.chips);
  return s;
}

std::optional<SessionAssistant::Solution> MatchBoard::Analyse(const ChipHolder& holder) const {
  Chip* centre = holder.chip.get();
  const Cell* cell = holder.cell.get();
  if (!centre || !cell || !centre->IsMatchable() || centre->id < 0) return std::nullopt;
  if (centre->id != kWildcard) return AnalyseAs(*cell, *centre);

  // A wildcard takes the colour that gives the most; the lowest colour among equals.
  std::optional<SessionAssistant::Solution> best;
  for (int t = 0; t < kColours; ++t) {
    centre->id = t;
    std::optional<SessionAssistant::Solution> s = AnalyseAs(*cell, *centre);
    if (s && (!best || s->goalValue > best->goalValue)) best = std::move(s);
  }
  centre->id = kWildcard;
  return best;
}

std::optional<SessionAssistant::Solution> ChipHolder::AnalyzeMatch() {
  return MatchBoard(FieldAssistant::CurrentField(), false).Analyse(*this);
}

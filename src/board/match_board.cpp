// The match through one cell: the straight runs of the centre chip's colour that reach it,
// walked by cell position and stopped by gaps, borders and chips that cannot match.
#include "board/match_board.h"
#include "engine/world.h"

#include <algorithm>
#include <array>
#include <utility>

#include "board/board_changes.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/field.h"
#include "board/field_assistant.h"
#include "board/goal_valuation.h"
#include "board/level_profile.h"
#include "engine/object.h"

namespace {

constexpr int kWildcard = 10;
constexpr int kColours = 6;

using Spot = MatchBoard::Spot;

// No run on a board is longer than a side; the walk never needs more room.
struct Run {
  std::array<const Spot*, LevelProfile::maxSize> spots;
  int size = 0;
};

struct Direction {
  int dx, dy;
  Side back;  // towards the centre
};
// In the order the runs are walked; a spot's `open` has one bit for each.
constexpr std::array<Direction, 4> kDirections{{{0, 1, Side::Bottom}, {0, -1, Side::Top}, {1, 0, Side::Left}, {-1, 0, Side::Right}}};
enum Way { kTop, kBottom, kRight, kLeft };

// The picture's colour and chip of a spot, or the cell's as it stands.
struct Kept {
  int Colour(const Spot& s) const { return s.colour; }
  const engine::Ref<Chip>& ChipOf(const Spot& s) const { return s.chip; }
};
struct Live {
  int Colour(const Spot& s) const {
    const Chip* c = s.holder ? s.holder->chip.get() : nullptr;
    return c && c->IsMatchable() ? c->id : -1;
  }
  const engine::Ref<Chip>& ChipOf(const Spot& s) const { return s.holder->chip; }  // Colour said it holds one
};

int ColourOf(const Chip* c) { return c && c->IsMatchable() ? c->id : -1; }

}  // namespace

MatchBoard& MatchBoard::Instance() {
  static engine::PerWorld<MatchBoard> board;
  return board();
}

MatchBoard& MatchBoard::Current() {
  MatchBoard& board = Instance();
  if (board.Stale()) {
    board.Rebuild();
  } else if (BoardChanges::any()) {
    for (int at : BoardChanges::cells())
      if (Spot& s = board.spots_[static_cast<size_t>(at)]; s.cell) board.Read(s, at % kSide, at / kSide);
    BoardChanges::Clear();
  }
  return board;
}

bool MatchBoard::Stale() const {
  // A picture holding a cell that is being removed is taken again until the cell is gone:
  // the removal's own mark may come before the last look of its frame.
  return BoardChanges::all() || doomed_ || cellsVersion_ != Cell::all().version() ||
         field_ != FieldAssistant::CurrentField();
}

void MatchBoard::Rebuild() {
  BoardChanges::Clear();
  field_ = FieldAssistant::CurrentField();
  cellsVersion_ = Cell::all().version();
  // Board construction puts every cell on the field's rectangle.
  width_ = field_ ? std::min(field_->width, kSide) : kSide;
  height_ = field_ ? std::min(field_->height, kSide) : kSide;
  spots_.assign(spots_.size(), Spot{});
  colours_.assign(colours_.size(), -1);
  order_.clear();
  moving_ = 0;
  hollow_ = 0;
  doomed_ = false;
  settledEmpty_ = false;
  gainedRows_ = gainedColumns_ = 0;
  int entry = 0;
  for (const CellMap::Entry& e : Cell::all()) {
    const int index = entry++;
    Cell* cell = e.second.get();
    // A cell is seen at the position its key names, as Cell::GetCell finds it.
    if (!cell || Cell::all().EntryAt(cell->x, cell->y) != index) continue;
    const int at = cell->y * kSide + cell->x;
    Spot& s = spots_[static_cast<size_t>(at)];
    s.cell = cell;
    s.holder = cell->chipHolder.get();
    doomed_ = doomed_ || cell->destroying() || (s.holder && s.holder->destroying());
    for (size_t d = 0; d < kDirections.size(); ++d)
      if (cell->nearCell[static_cast<size_t>(kDirections[d].back)]) s.open = static_cast<uint8_t>(s.open | 1u << d);
    order_.push_back(at);
    Read(s, cell->x, cell->y);
  }
}

void MatchBoard::Read(Spot& s, int x, int y) {
  Chip* c = s.holder ? s.holder->chip.get() : nullptr;
  const int colour = ColourOf(c);
  const bool resting = !c || c->IsGravity();
  const bool hollow = !c && s.cell->gravity;
  moving_ += (resting ? 0 : 1) - (s.resting ? 0 : 1);
  hollow_ += (hollow ? 1 : 0) - (s.hollow ? 1 : 0);
  if (colour >= 0 && (colour != s.colour || c != s.chip.get())) {
    gainedRows_ |= 1u << y;
    gainedColumns_ |= 1u << x;
  }
  s.chip = c;
  s.colour = colour;
  s.resting = resting;
  s.hollow = hollow;
  SetColour(x, y, colour);
}

void MatchBoard::SetColour(int x, int y, int colour) {
  // Off the board's rectangle a run never reaches: those stay empty.
  if (x < width_ && y < height_) colours_[Padded(x, y)] = static_cast<int8_t>(colour);
}

void MatchBoard::Exchange(int ax, int ay, int bx, int by) {
  auto inside = [this](int x, int y) { return x >= 0 && y >= 0 && x < width_ && y < height_; };
  if (!inside(ax, ay) || !inside(bx, by)) return;
  Spot& a = spots_[static_cast<size_t>(ay * kSide + ax)];
  Spot& b = spots_[static_cast<size_t>(by * kSide + bx)];
  std::swap(a.chip, b.chip);
  std::swap(a.colour, b.colour);
  std::swap(a.resting, b.resting);
  std::swap(colours_[Padded(ax, ay)], colours_[Padded(bx, by)]);
}

// Steps 3 to 8 of the analysis, with the centre chip's colour as it stands.
template <class Colour>
std::optional<Solution> MatchBoard::AnalyseAs(int x, int y, Chip& centre, const Colour& colour) const {
  const int id = centre.id;
  auto walk = [&](Way way) {
    const Direction& d = kDirections[way];
    const unsigned bit = 1u << way;
    Run run;
    int cx = x;
    int cy = y;
    while (run.size < LevelProfile::maxSize) {
      cx += d.dx;
      cy += d.dy;
      const Spot* next = At(cx, cy);
      if (!next || !(next->open & bit)) break;  // no cell, or a border on the centre's side
      const int c = colour.Colour(*next);
      if (c < 0 || (c != id && c != kWildcard)) break;
      run.spots[static_cast<size_t>(run.size++)] = next;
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

  Solution s;
  s.h = horizontal >= 2;
  s.v = vertical >= 2;
  s.chips.reserve(static_cast<size_t>(1 + (s.h ? horizontal : 0) + (s.v ? vertical : 0)));
  s.chips.emplace_back(&centre);
  s.goalValue = centre.GoalValue();
  auto append = [&](const Run& run) {
    for (int i = 0; i < run.size; ++i) {
      const engine::Ref<Chip>& chip = colour.ChipOf(*run.spots[static_cast<size_t>(i)]);
      s.chips.push_back(chip);
      s.goalValue += chip->GoalValue();
    }
  };
  if (s.h) {
    append(right);
    append(left);
  }
  if (s.v) {
    append(top);
    append(bottom);
  }
  s.count = static_cast<int>(s.chips.size());
  s.x = x;
  s.y = y;
  s.id = id;
  s.goalValue += MatchGoalBonus(s.chips);
  return s;
}

template <class Colour>
std::optional<Solution> MatchBoard::AnalyseAt(int x, int y, Chip* centre, const Colour& colour) const {
  if (!centre || !centre->IsMatchable() || centre->id < 0) return std::nullopt;
  if (centre->id != kWildcard) return AnalyseAs(x, y, *centre, colour);

  // A wildcard takes the colour that gives the most; the lowest colour among equals.
  std::optional<Solution> best;
  for (int t = 0; t < kColours; ++t) {
    centre->id = t;
    std::optional<Solution> s = AnalyseAs(x, y, *centre, colour);
    if (s && (!best || s->goalValue > best->goalValue)) best = std::move(s);
  }
  centre->id = kWildcard;
  return best;
}

std::optional<Solution> MatchBoard::Analyse(const ChipHolder& holder) const {
  const Cell* cell = holder.cell.get();
  if (!cell) return std::nullopt;
  const Spot* s = At(cell->x, cell->y);
  if (!s || s->holder != &holder) return AnalyseLive(holder);
  return AnalyseAt(cell->x, cell->y, s->chip.get(), Kept{});
}

std::optional<Solution> MatchBoard::AnalyseLive(const ChipHolder& holder) const {
  const Cell* cell = holder.cell.get();
  return cell ? AnalyseAt(cell->x, cell->y, holder.chip.get(), Live{}) : std::nullopt;
}

bool MatchBoard::MayCentre(int x, int y, int id) const {
  if (id < 0) return false;
  if (id == kWildcard) return true;
  const int8_t* at = &colours_[Padded(x, y)];
  auto fits = [id](int8_t c) { return c == id || c == kWildcard; };
  auto run = [&](int step) { return fits(at[step]) ? (fits(at[2 * step]) ? 2 : 1) : 0; };
  return run(1) + run(-1) >= 2 || run(kStride) + run(-kStride) >= 2;
}

std::vector<Solution> MatchBoard::FindSolutions() {
  std::vector<Solution> found;
  // After a pass that found nothing, a match needs a chip that has since come to its cell,
  // come to rest there or changed colour: it lies in that chip's row or column.
  const bool partial = settledEmpty_;
  if (partial && gainedRows_ == 0 && gainedColumns_ == 0) return found;
  for (int at : order_) {
    const int x = at % kSide;
    const int y = at / kSide;
    if (partial && !(gainedRows_ >> y & 1u) && !(gainedColumns_ >> x & 1u)) continue;
    const Spot& s = spots_[static_cast<size_t>(at)];
    if (!MayCentre(x, y, s.colour) || !s.holder || !s.cell->object().activeInHierarchy()) continue;
    if (std::optional<Solution> solution = AnalyseAt(x, y, s.chip.get(), Kept{})) found.push_back(std::move(*solution));
  }
  settledEmpty_ = found.empty();
  gainedRows_ = gainedColumns_ = 0;
  return found;
}

std::string MatchBoard::Unmarked() {
  const MatchBoard& board = Instance();
  if (board.Stale()) return {};
  for (int at : board.order_) {
    const int x = at % kSide;
    const int y = at / kSide;
    const Spot& s = board.spots_[static_cast<size_t>(at)];
    if (BoardChanges::Marked(x, y)) continue;
    const Chip* c = s.holder ? s.holder->chip.get() : nullptr;
    if (c != s.chip.get() || ColourOf(c) != s.colour || (!c || c->IsGravity()) != s.resting ||
        (!c && s.cell->gravity) != s.hollow)
      return "cell (" + std::to_string(x) + ", " + std::to_string(y) +
             ") changed without a mark: the match board still has " +
             (s.chip ? "chip id " + std::to_string(s.colour) + (s.resting ? " at rest" : " moving") : "no chip");
  }
  return {};
}

std::optional<Solution> ChipHolder::AnalyzeMatch() { return MatchBoard::Current().AnalyseLive(*this); }

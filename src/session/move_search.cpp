// The move search: every swap of two neighbouring cells is tried in the cell model, and
// the matches it would make rate it. Special pieces that mix are worth a swap of their own.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "board/board_changes.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/level_profile.h"
#include "board/match_board.h"
#include "engine/object.h"
#include "pieces/bomb_mix_effect.h"
#include "session/move_search.h"

namespace {

constexpr std::string_view kPlain = "SimpleChip";
constexpr std::string_view kStone = "Block";
constexpr int kWildcard = 10;
// What a pair of pieces that mix is worth on top of its matches.
constexpr int kMixBonus = 100;

ChipHolder* Holder(int x, int y) {
  Cell* cell = Cell::GetCell(x, y);
  return cell ? cell->chipHolder.get() : nullptr;
}

// Both cells exist, hold no blocker, differ in colour and no border lies between them.
bool Candidate(const Field& f, int x, int y, int nx, int ny, bool across) {
  if (!f.GetCell(x, y) || !f.GetCell(nx, ny)) return false;
  if (f.blocks(x, y) > 0 || f.blocks(nx, ny) > 0) return false;
  if (f.chips(x, y) == f.chips(nx, ny)) return false;
  return across ? !f.wallsV(x, y) && !f.bordersV(x, y) : !f.wallsH(x, y) && !f.bordersH(x, y);
}

// The colours of the match board's chips, with a margin of two cells that hold none, so
// the pre-check reads them without a bounds test; a trial swap exchanges two of them.
class ColourGrid {
 public:
  ColourGrid(const MatchBoard& board, int width, int height) : colours_(static_cast<size_t>(kStride * (height + 2 * kMargin)), -1) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (const MatchBoard::Spot* s = board.At(x, y)) colours_[Index(x, y)] = static_cast<int8_t>(s->colour);
  }

  void Exchange(int ax, int ay, int bx, int by) { std::swap(colours_[Index(ax, ay)], colours_[Index(bx, by)]); }

  // Whether the chip in (x, y) could be the centre of a run of three by colour alone.
  // Borders and chips that cannot match only make runs shorter, so a "no" here is a "no"
  // of the full analysis.
  bool MayMatch(int x, int y) const {
    const int8_t* at = &colours_[Index(x, y)];
    const int centre = *at;
    if (centre < 0) return false;
    if (centre == kWildcard) return true;
    auto fits = [centre](int8_t id) { return id == centre || id == kWildcard; };
    auto run = [&](int step) { return fits(at[step]) ? (fits(at[2 * step]) ? 2 : 1) : 0; };
    return run(1) + run(-1) >= 2 || run(kStride) + run(-kStride) >= 2;
  }

 private:
  static constexpr int kMargin = 2;
  static constexpr int kStride = LevelProfile::maxSize + 2 * kMargin;
  static size_t Index(int x, int y) { return static_cast<size_t>((y + kMargin) * kStride + x + kMargin); }
  std::vector<int8_t> colours_;
};

// The mix table asked once for each run of equal pairs (nearly every pair is two plain chips).
class MixLookup {
 public:
  bool Mixes(std::string_view a, std::string_view b) {
    if (!known_ || a != a_ || b != b_) {
      a_ = a;
      b_ = b;
      mixes_ = BombMixEffect::ContainsPair(a, b);
      known_ = true;
    }
    return mixes_;
  }

 private:
  bool known_ = false;
  std::string_view a_, b_;
  bool mixes_ = false;
};

std::string_view TypeOf(const Chip* c) { return c ? std::string_view(c->chipType) : kPlain; }

// The trial swap in the cell model: only ownership changes. The move search tries hundreds
// of swaps a call and undoes each at once, so the chips stay under their old holders'
// transforms meanwhile, and it keeps the match board in step itself. False, changing
// nothing, unless both cells hold a chip.
bool Exchange(ChipHolder* a, ChipHolder* b) {
  Chip* ca = a ? a->chip.get() : nullptr;
  Chip* cb = b ? b->chip.get() : nullptr;
  if (!ca || !cb) return false;
  a->chip = cb;
  b->chip = ca;
  ca->parentCell = b;
  cb->parentCell = a;
  if (const Cell* cell = a->cell.get()) FieldAssistant::MirrorChip(cell->x, cell->y, cb->id);
  if (const Cell* cell = b->cell.get()) FieldAssistant::MirrorChip(cell->x, cell->y, ca->id);
  return true;
}

}  // namespace

void MoveSearch::TrialSwap(const Move& move) {
  ChipHolder* a = Holder(move.fromX, move.fromY);
  ChipHolder* b = Holder(move.toX, move.toY);
  if (!Exchange(a, b)) return;
  BoardChanges::Mark(a->cell.get());
  BoardChanges::Mark(b->cell.get());
}

std::vector<Move> MoveSearch::FindMoves() const {
  std::vector<Move> moves;
  const LevelProfile* level = LevelProfile::main();
  const Field* field = FieldAssistant::CurrentField();
  if (!level || !field || !FieldAssistant::main()->object().activeInHierarchy()) return moves;
  const int width = std::min(level->width, field->width);
  const int height = std::min(level->height, field->height);

  // One look at the board, kept in step with each trial swap.
  MatchBoard& board = MatchBoard::Current();
  ColourGrid grid(board, width, height);
  MixLookup mix;
  auto rate = [&](int x, int y, int nx, int ny) {
    const MatchBoard::Spot* a = board.At(x, y);
    const MatchBoard::Spot* b = board.At(nx, ny);
    Chip* chipA = a ? a->chip.get() : nullptr;
    Chip* chipB = b ? b->chip.get() : nullptr;
    // The swap exchanges the chips only when both cells hold one.
    const bool exchanged = chipA && chipB;
    const std::string_view typeA = TypeOf(exchanged ? chipB : chipA);
    const std::string_view typeB = TypeOf(exchanged ? chipA : chipB);
    // Most pairs cannot make a run at all; they skip the trial.
    ChipHolder* holderA = a ? a->holder : nullptr;
    ChipHolder* holderB = b ? b->holder : nullptr;
    if (exchanged) grid.Exchange(x, y, nx, ny);
    const bool mayA = holderA && grid.MayMatch(x, y);
    const bool mayB = holderB && grid.MayMatch(nx, ny);
    if (exchanged) grid.Exchange(x, y, nx, ny);
    const bool mixes = mix.Mixes(typeA, typeB);
    if (!mayA && !mayB && !mixes) return;  // worth nothing: no move
    Move m;
    m.fromX = x;
    m.fromY = y;
    m.toX = nx;
    m.toY = ny;
    std::optional<Solution> s1, s2;
    if (mayA || mayB) {
      // The analysis of each cell's holder, from one look at the board kept in step.
      if (Exchange(holderA, holderB)) board.Exchange(x, y, nx, ny);
      if (mayA) s1 = board.Analyse(*holderA);
      if (mayB) s2 = board.Analyse(*holderB);
      if (Exchange(holderA, holderB)) board.Exchange(x, y, nx, ny);
    }
    m.goalValue = (s1 ? s1->goalValue : 0) + (s2 ? s2->goalValue : 0);
    if (mixes) m.goalValue += kMixBonus;
    // Only swaps that would stand count: two pieces that neither match nor mix are sent
    // back by the swap, and a board whose only "move" is such a pair would never be
    // shuffled and could not be played on.
    if (m.goalValue <= 0 || typeA == kStone || typeB == kStone) return;
    if (s2 && (!s1 || s2->goalValue > s1->goalValue))
      m.solution = std::move(s2);
    else
      m.solution = std::move(s1);
    moves.push_back(std::move(m));
  };

  for (int x = 0; x + 1 < width; ++x)
    for (int y = 0; y < height; ++y)
      if (Candidate(*field, x, y, x + 1, y, true)) rate(x, y, x + 1, y);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y + 1 < height; ++y)
      if (Candidate(*field, x, y, x, y + 1, false)) rate(x, y, x, y + 1);
  return moves;
}

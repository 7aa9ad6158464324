/*
 * Snapshots the live board into plain spots and plays a move on them to add up what its matches
 * are worth. Play gives a private Cascade the spots and rules, swaps the two chips, then
 * alternates Resolve, which rates and removes the standing matches, with Fall, which closes the
 * gaps, until no match is left. Chip fields travel between spots, while blockers, underlays and
 * links stay with the cell. Links are indices into the spot vector, with -1 for none. The
 * cascade's rules change too, as each chip taken lowers the count still wanted of its colour.
 */
#include "session/board_copy.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "blockers/block.h"
#include "blockers/branch.h"
#include "blockers/chest.h"
#include "blockers/jelly.h"
#include "blockers/weed.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/chip.h"
#include "board/chip_generator.h"
#include "board/field_assistant.h"
#include "board/level_profile.h"
#include "engine/object.h"

namespace {

using Kind = BoardCopy::Kind;
using Blocker = BoardCopy::Blocker;
using Spot = BoardCopy::Spot;

// Far more than any cascade the copy can see (refills match nothing).
constexpr int kMaxSteps = 16;
// Indices into Spot::near, where adding 2 gives the opposite side: right 0 and left 2, up 1 and
// down 3. kSides has to keep this same order.
constexpr int kRight = 0, kUp = 1;
constexpr std::array<Side, 4> kSides{Side::Right, Side::Top, Side::Left, Side::Bottom};

// The blocker is left out on purpose of the test: a chip under a branch can still match, and Take
// then breaks only the branch.
bool Matchable(const Spot& s) { return (s.kind == Kind::Plain || s.kind == Kind::Special) && s.colour >= 0; }
// Stones, sugar and unknown chips fall as well; any blocker holds its chip in place.
bool Falls(const Spot& s) { return s.kind != Kind::None && s.blocker == Blocker::None; }
bool Open(const Spot& s) { return s.exists && s.kind == Kind::None && s.blocker == Blocker::None; }
// What a hit from next door reaches: a branch is broken only through its own chip.
bool HitFromBeside(const Spot& s) {
  return s.blocker == Blocker::Crate || s.blocker == Blocker::Chest || s.blocker == Blocker::Weed;
}

// Moves only what belongs to the chip. Jelly, wood, gold and blocker are the cell's and must stay
// behind.
void MoveChip(Spot& from, Spot& to) {
  to.kind = from.kind;
  to.colour = from.colour;
  to.powerId = from.powerId;
  to.blastValue = from.blastValue;
  from.kind = Kind::None;
  from.colour = -1;
  from.powerId = 0;
  from.blastValue = 0;
}

void SwapChips(Spot& a, Spot& b) {
  std::swap(a.kind, b.kind);
  std::swap(a.colour, b.colour);
  std::swap(a.powerId, b.powerId);
  std::swap(a.blastValue, b.blastValue);
}

// Works on its own copies of spots and rules, so playing one move leaves the BoardCopy ready for
// the next. Resolve and Fall have to alternate: Resolve leaves gaps that only Fall closes.
class Cascade {
 public:
  Cascade(std::vector<Spot> cells, GoalRules rules) : b_(std::move(cells)), rules_(rules) {}

  std::vector<Spot>& board() { return b_; }

  // Takes the runs standing now, with what they hit; their rating, or -1 with none.
  int Resolve() {
    const std::vector<int> group = Runs();
    int value = -1;
    // Shared by all matches of one step, so a crate touched by two of them loses a single level.
    std::vector<bool> hit(b_.size(), false);
    // Matches are handled in order of their lowest cell. Each is rated in full before its chips
    // are taken, and a later one is rated on the board the earlier ones left.
    for (size_t root = 0; root < b_.size(); ++root) {
      if (group[root] != static_cast<int>(root)) continue;
      int cells = 0, golden = 0, rating = 0;
      for (size_t i = 0; i < b_.size(); ++i)
        if (group[i] == static_cast<int>(root)) {
          ++cells;
          golden += b_[i].gold;
          rating += Rate(static_cast<int>(i));
        }
      rating += RateGoldSpread(rules_, cells, golden);
      // The first match lifts -1 to 0 before adding, so a match rated 0 still differs from no
      // match. Ratings of 3 and 4 go from -1 to 3 to 7.
      value = std::max(value, 0) + rating;
      // One golden cell is enough to gild every cell of the match.
      for (size_t i = 0; i < b_.size(); ++i)
        if (group[i] == static_cast<int>(root)) Take(static_cast<int>(i), golden > 0, hit);
    }
    return value;
  }

  // Chips fall into the free cells below them, generators fill what is left at the top and
  // sugar on an exit is collected, until nothing moves.
  void Fall() {
    // The bound ends the loop even where fall links form a ring in which chips could circle
    // forever.
    for (size_t pass = 0; pass < 4 * b_.size(); ++pass) {
      bool moved = false;
      // On a plain grid the spots run from the bottom row up, so a whole column drops one cell per
      // pass: the chip at height 1 frees its spot just before the one at height 2 is looked at.
      for (Spot& s : b_) {
        if (s.kind == Kind::Sugar && s.exit) {
          s.kind = Kind::None;
          moved = true;
        }
        if (!Falls(s) || s.fall < 0) continue;
        Spot& to = b_[static_cast<size_t>(s.fall)];
        if (!Open(to)) continue;
        MoveChip(s, to);
        moved = true;
      }
      // Generators come after the falling, so a chip above gets the free cell first.
      for (Spot& s : b_)
        if (s.generator && Open(s)) {
          s.kind = Kind::Unknown;
          moved = true;
        }
      if (!moved) return;
    }
  }

 private:
  // Each cell's match: the lowest cell of the runs of three or more of one colour linked to
  // it, or -1 for none.
  std::vector<int> Runs() const {
    std::vector<int> group(b_.size(), -1);
    std::vector<int> parent(b_.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Union-find lookup that shortens the path as it climbs; it returns the current root of i's
    // group.
    auto find = [&](int i) {
      while (parent[static_cast<size_t>(i)] != i) i = parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
      return i;
    };
    std::vector<bool> inRun(b_.size(), false);
    for (int dir : {kRight, kUp})
      for (size_t start = 0; start < b_.size(); ++start) {
        const Spot& s = b_[start];
        if (!Matchable(s)) continue;
        const int back = s.near[static_cast<size_t>(dir + 2)];
        // Starts a run only at its first cell, so that a run of four isn't walked again from its
        // second cell.
        if (back >= 0 && Matchable(b_[static_cast<size_t>(back)]) && b_[static_cast<size_t>(back)].colour == s.colour) continue;
        std::vector<int> run{static_cast<int>(start)};
        for (int n = s.near[static_cast<size_t>(dir)]; n >= 0; n = b_[static_cast<size_t>(n)].near[static_cast<size_t>(dir)]) {
          const Spot& t = b_[static_cast<size_t>(n)];
          if (!Matchable(t) || t.colour != s.colour) break;
          run.push_back(n);
        }
        if (run.size() < 3) continue;
        for (int i : run) {
          inRun[static_cast<size_t>(i)] = true;
          // Runs sharing a cell become one group. On a board five wide, the row 0, 1, 2 and the
          // column 0, 5, 10 of one colour make one match of five cells.
          parent[static_cast<size_t>(find(i))] = find(run.front());
        }
      }
    for (size_t i = 0; i < b_.size(); ++i)
      if (inRun[i]) group[i] = find(static_cast<int>(i));
    // The lowest index of each group names it.
    std::vector<int> lowest(b_.size(), -1);
    // The root need not be the lowest cell. Five wide, the row 10, 11, 12 joined by the columns 0,
    // 5, 10 and 7, 12, 17 ends with root 7, and is renamed 0 here.
    for (size_t i = 0; i < b_.size(); ++i)
      if (group[i] >= 0 && lowest[static_cast<size_t>(group[i])] < 0) lowest[static_cast<size_t>(group[i])] = static_cast<int>(i);
    for (size_t i = 0; i < b_.size(); ++i)
      if (group[i] >= 0) group[i] = lowest[static_cast<size_t>(group[i])];
    return group;
  }

  int Rate(int i) const {
    const Spot& s = b_[static_cast<size_t>(i)];
    // The blast was rated on the live board, so its neighbours aren't counted again.
    if (s.kind == Kind::Special) return s.blastValue;
    CellForGoal c;
    c.powerId = s.powerId;
    c.colour = s.colour;
    c.jelly = s.jelly;
    c.wood = s.wood;
    for (int n : s.near) {
      if (n < 0) continue;
      const Spot& beside = b_[static_cast<size_t>(n)];
      if (beside.blocker == Blocker::None) continue;
      ++c.blockersBeside;
      if ((rules_.target == FieldTarget::Weed && beside.blocker == Blocker::Weed) ||
          (rules_.target == FieldTarget::Chest && beside.blocker == Blocker::Chest && beside.emptyChest))
        ++c.goalBlockersBeside;
    }
    if (rules_.target == FieldTarget::SugarDrop) {
      // Climbs the feed links to the first gap and counts the sugar that would come down. The lap
      // count stops it on links that form a ring.
      for (int up = s.feed, laps = 0; up >= 0 && laps < static_cast<int>(b_.size()); up = b_[static_cast<size_t>(up)].feed, ++laps) {
        const Spot& above = b_[static_cast<size_t>(up)];
        if (above.kind == Kind::None) break;
        if (above.kind == Kind::Sugar) ++c.sugarAbove;
      }
      // Follows the fall links from the chip's own cell, so a chip standing on an exit counts too.
      for (int down = i, laps = 0; down >= 0 && laps < static_cast<int>(b_.size()); down = b_[static_cast<size_t>(down)].fall, ++laps)
        if (b_[static_cast<size_t>(down)].exit) {
          c.streamReachesExit = true;
          break;
        }
    }
    return 1 + RateChip(rules_, c);
  }

  // The chip goes (a branch over it takes the hit instead), its underlays and the blockers
  // beside take theirs, once each for the step.
  void Take(int i, bool gilds, std::vector<bool>& hit) {
    // Gilding comes before the branch check, so a cell whose chip survives under a branch still
    // turns golden, though its jelly and wood stay untouched.
    Spot& s = b_[static_cast<size_t>(i)];
    if (gilds) s.gold = true;
    if (s.blocker == Blocker::Branch) {
      s.blocker = Blocker::None;
      return;
    }
    // Only colours 0 to 5 have a count; the lowered count affects the ratings of later matches in
    // this cascade.
    if (s.colour >= 0 && s.colour <= 5) --rules_.wanted[static_cast<size_t>(s.colour)];
    s.kind = Kind::None;
    s.colour = -1;
    s.powerId = 0;
    s.blastValue = 0;
    s.jelly = false;
    s.wood = std::max(0, s.wood - 1);
    for (int n : s.near)
      if (n >= 0 && !hit[static_cast<size_t>(n)] && HitFromBeside(b_[static_cast<size_t>(n)])) {
        hit[static_cast<size_t>(n)] = true;
        HitBlocker(b_[static_cast<size_t>(n)]);
      }
  }

  static void HitBlocker(Spot& s) {
    switch (s.blocker) {
      // From level 3 a hit leaves a crate of level 2. From level 2 it removes the crate and leaves
      // a stone, and from level 1 it removes the crate without one.
      case Blocker::Crate:
        // At its last level a crate leaves a stone.
        if (--s.blockerLevel <= 1) {
          if (s.blockerLevel == 1) s.kind = Kind::Stone;
          s.blocker = Blocker::None;
        }
        break;
      case Blocker::Chest:
        // A chest of level 2 drops to 1 and stays; the next hit opens it.
        if (s.blockerLevel >= 2) {
          --s.blockerLevel;
        } else {
          if (!s.emptyChest) s.kind = Kind::Unknown;  // a chip of some colour
          s.blocker = Blocker::None;
        }
        break;
      case Blocker::Weed: s.blocker = Blocker::None; break;
      default: break;
    }
  }

  std::vector<Spot> b_;
  GoalRules rules_;
};

// A type not named here is special only if it has a power; the rest become Unknown, which falls
// but never matches.
Kind KindOf(const Chip& c) {
  const std::string_view type = c.chipType;
  if (type == "SimpleChip") return Kind::Plain;
  if (type == "SugarChip") return Kind::Sugar;
  if (type == "Block") return Kind::Stone;
  return c.powerId > 0 ? Kind::Special : Kind::Unknown;
}

void ReadBlocker(BlockInterface* b, Spot& s) {
  if (!b) return;
  if (auto* crate = dynamic_cast<Block*>(b)) {
    s.blocker = Blocker::Crate;
    s.blockerLevel = crate->level;
  } else if (auto* chest = dynamic_cast<Chest*>(b)) {
    s.blocker = Blocker::Chest;
    s.blockerLevel = chest->level;
    s.emptyChest = chest->chipId == 0;
  } else if (dynamic_cast<Branch*>(b)) {
    s.blocker = Blocker::Branch;
  } else if (dynamic_cast<Weed*>(b)) {
    s.blocker = Blocker::Weed;
  } else {
    // Still holds its chip and counts as a blocker beside a match, but no hit removes it.
    s.blocker = Blocker::Other;
  }
}

}  // namespace

// Spots start as not existing and unlinked. LinkAsAGrid sets only the links, so the caller fills
// in the rest.
BoardCopy::BoardCopy(int width, int height, GoalRules rules)
    : width_(width), height_(height), rules_(rules), cells_(static_cast<size_t>(width * height)) {}

void BoardCopy::LinkAsAGrid() {
  auto index = [this](int x, int y) { return x >= 0 && y >= 0 && x < width_ && y < height_ ? y * width_ + x : -1; };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Spot& s = at(x, y);
      // Five wide, the spot at (1, 2) has index 11 and the neighbours 12, 16, 10 and 6; beyond an
      // edge the index is -1.
      s.near = {index(x + 1, y), index(x, y + 1), index(x - 1, y), index(x, y - 1)};
      s.fall = index(x, y - 1);
      s.feed = index(x, y + 1);
    }
}

BoardCopy BoardCopy::OfLiveBoard() {
  BoardCopy copy;
  const Field* field = FieldAssistant::CurrentField();
  const LevelProfile* level = LevelProfile::main();
  if (!field || !level) return copy;
  // The smaller of both sizes is used, and links to cells outside it become -1.
  copy.width_ = std::min(field->width, level->width);
  copy.height_ = std::min(field->height, level->height);
  copy.rules_.target = level->target;
  if (PlayState::Current()) copy.rules_.wanted = PlayState::Current()->countOfEachTargetCount;
  copy.cells_.assign(static_cast<size_t>(copy.width_ * copy.height_), Spot{});
  auto index = [&copy](const Cell* c) {
    return c && c->x < copy.width_ && c->y < copy.height_ ? c->y * copy.width_ + c->x : -1;
  };
  for (int y = 0; y < copy.height_; ++y)
    for (int x = 0; x < copy.width_; ++x) {
      Cell* cell = Cell::GetCell(x, y);
      if (!cell) continue;
      Spot& s = copy.at(x, y);
      s.exists = true;
      if (Chip* c = cell->GetChip()) {
        // A chip being destroyed counts as a gap. Its colour is still copied, but does no harm
        // because Matchable looks at the kind first.
        s.kind = c->destroying ? Kind::None : KindOf(*c);
        s.colour = c->id;
        s.powerId = c->powerId;
        if (s.kind == Kind::Special) s.blastValue = c->GoalValue();
      }
      ReadBlocker(cell->block.get(), s);
      s.jelly = static_cast<bool>(cell->jelly);
      if (const WoodBlock* w = cell->wood.get()) s.wood = w->level;
      s.gold = static_cast<bool>(cell->weedGold);
      s.exit = cell->sugarDropCell;
      s.generator = cell->object().Get<ChipGenerator>() != nullptr;
      for (size_t d = 0; d < kSides.size(); ++d) s.near[d] = index((*cell)[kSides[d]]);
      // Without gravity, fall and feed stay -1, so a chip in this cell stays put.
      if (const CellGravity* g = cell->cellGravity.get()) {
        s.fall = index((*cell)[g->gravityDirection]);
        s.feed = index((*cell)[g->fallingDirection]);
      }
    }
  return copy;
}

int BoardCopy::Play(const Move& move) const {
  // Without a solution there is no run to follow in the copy.
  if (!move.solution) return move.goalValue;
  auto index = [this](int x, int y) { return x >= 0 && y >= 0 && x < width_ && y < height_ ? y * width_ + x : -1; };
  const int a = index(move.fromX, move.fromY), b = index(move.toX, move.toY);
  if (a < 0 || b < 0) return move.goalValue;
  Cascade cascade(cells_, rules_);
  SwapChips(cascade.board()[static_cast<size_t>(a)], cascade.board()[static_cast<size_t>(b)]);
  int value = 0;
  for (int step = 0; step < kMaxSteps; ++step) {
    // A swap that lines up nothing ends here in the first step and is worth 0.
    const int matches = cascade.Resolve();
    if (matches < 0) break;
    value += matches;
    cascade.Fall();
  }
  return value;
}

#include "board/cell_gravity.h"

#include <array>
#include <unordered_set>
#include <vector>

#include "board/block_interface.h"
#include "board/cell.h"
#include "board/cell_teleport.h"
#include "board/chip.h"
#include "board/chip_generator.h"
#include "board/chip_holder.h"
#include "board/game_utils.h"
#include "board/gravity_steps.h"
#include "board/match_board.h"
#include "board/play_state.h"
#include "engine/object.h"
#include "engine/random.h"

namespace {

// GameUtils::RotateSide by a fixed turn, as a table: the slide test runs for every cell of
// a full board on every frame.
template <int Turn>
constexpr std::array<Side, 9> Turned() {
  std::array<Side, 9> out{};
  for (size_t v = 0; v < 9; ++v) {
    int position = -1;
    for (size_t i = 0; i < GameUtils::allSides.size(); ++i)
      if (static_cast<size_t>(GameUtils::allSides[i]) == v) position = static_cast<int>(i);
    int turned = ((position + Turn) % 8 + 8) % 8;
    out[v] = GameUtils::allSides[static_cast<size_t>(turned)];
  }
  return out;
}
constexpr auto kTurn1 = Turned<1>();
constexpr auto kTurn2 = Turned<2>();
constexpr auto kTurnBack1 = Turned<-1>();
constexpr auto kTurnBack2 = Turned<-2>();

size_t At(Side s) {
  auto i = static_cast<int32_t>(s);
  return i > 0 && i < 9 ? static_cast<size_t>(i) : 0;
}

bool GravityAllowed() {
  const PlayState* s = PlayState::Current();
  return s && s->CanIGravity();
}

// The per-frame step of every cell reads the fields it needs directly, sparing calls.
Chip* ChipOf(const Cell& cell) {
  const ChipHolder* holder = cell.chipHolder.get();
  return holder ? holder->chip.get() : nullptr;
}

void ClearShadow(Cell* cell) {
  if (CellGravity* g = cell->cellGravity.get()) g->shadow = false;
}

bool ActiveTeleport(const Cell& cell) {
  const CellTeleport* t = cell.cellTeleport.get();
  return t && t->enabled() && t->target;
}

// The second walk of Reshading: from each generator through cells fed already, and across
// each teleport to its target.
void ReshadeThroughTeleports(const std::vector<Cell*>& generators) {
  std::unordered_set<const Cell*> visited;
  for (Cell* generator : generators) {
    visited.clear();
    for (Cell* cell = generator; cell;) {
      if (cell->block || !visited.insert(cell).second) break;
      ClearShadow(cell);
      if (ActiveTeleport(*cell)) {
        cell = cell->cellTeleport->target.get();
      } else {
        const CellGravity* g = cell->cellGravity.get();
        cell = g ? (*cell)[g->gravityDirection] : nullptr;
      }
    }
    ClearShadow(generator);
  }
}

}  // namespace

void CellGravity::Awake() {
  cell = Get<Cell>();
  chipHolder = Get<ChipHolder>();
}

void CellGravity::Update() { GravityReaction(); }

const engine::MessageTable* CellGravity::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<CellGravity>(engine::On("GravityReaction", &CellGravity::GravityReaction));
  return &table;
}

void CellGravity::GravityReaction() {
  // A step needs a cell that chips may fall into and that holds none; on a full board (as it
  // stands between moves) no cell has anything to do.
  if (!enabled() || !GravityAllowed() || !MatchBoard::Current().AnyHollow()) return;
  const Cell* own = cell.get();
  if (!own) return;
  // The neighbours are asked first and the cell's own chip last: on a settled board they
  // say no before the chip has to be read.
  Cell* next = own->nearCell[At(gravityDirection)].get();
  if (!next || !next->gravity) return;
  const ChipHolder* holder = nullptr;
  if (ChipOf(*next)) {
    bool seen = shadedFor == gravityDirection;
    if (seen && !shadedLeft && !shadedRight) return;
    bool left = (!seen || shadedLeft) && SlideTarget(1);
    bool right = (!seen || shadedRight) && SlideTarget(-1);
    if (!(left || right) || !(holder = chipHolder.get()) || !TakeChip(*holder)) return;
    if (left && right) {
      // Left first, then right, moves the chip twice and leaves it on the right; one move
      // to the cell of the second try ends the same.
      Slide(engine::Random::Range(0.f, 1.f) > 0.5f ? -1 : 1);
    } else {
      Slide(left ? 1 : -1);
    }
    return;
  }
  holder = chipHolder.get();
  Chip* c = holder ? TakeChip(*holder) : nullptr;
  if (c && GravitySteps::Take()) next->SetChip(c);
}

Chip* CellGravity::TakeChip(const ChipHolder& holder) {
  chip = holder.chip;
  Chip* c = chip.get();
  return c && c->canMove && c->InPlace() ? c : nullptr;
}

Cell* CellGravity::SlideTarget(int turn) const {
  const Cell* own = cell.get();
  if (!own) return nullptr;
  size_t g = At(gravityDirection);
  Side diagonal = turn > 0 ? kTurn1[g] : kTurnBack1[g];
  Side side = turn > 0 ? kTurn2[g] : kTurnBack2[g];
  Cell* target = (*own)[diagonal];
  // Cheapest refusals first: on a settled board nearly every target is fed or taken. A chip
  // still coming down the target's own column is not waited for: whichever chip is handed
  // the cell first takes it, and the other stops above it.
  if (!target || !target->gravity || !target->GetShadow() || ChipOf(*target)) return nullptr;
  const Cell* down = (*own)[gravityDirection];
  const Cell* aside = (*own)[side];
  bool path = (down && (*down)[side]) || (aside && (*aside)[gravityDirection]);
  return path ? target : nullptr;
}

void CellGravity::Slide(int turn) {
  Chip* c = chip.get();
  Cell* target = SlideTarget(turn);
  if (!c || !target || !GravitySteps::Take()) return;
  target->SetChip(c);
}

bool CellGravity::DiagonalInShadow(int turn) const {
  const Cell* own = cell.get();
  const Cell* target = own ? (*own)[turn > 0 ? kTurn1[At(gravityDirection)] : kTurnBack1[At(gravityDirection)]] : nullptr;
  return target && target->GetShadow();
}

void CellGravity::SlideLeft() { Slide(1); }
void CellGravity::SlideRight() { Slide(-1); }

void CellGravity::Reshading() {
  GravitySteps::Reset();
  std::vector<Cell*> generators;
  bool teleports = false;
  for (const auto& entry : Cell::all()) {
    Cell* cell = entry.second.get();
    if (!cell) continue;
    if (CellGravity* g = cell->cellGravity.get()) g->shadow = true;
    if (cell->object().Get<ChipGenerator>()) generators.push_back(cell);
    teleports = teleports || ActiveTeleport(*cell);
  }
  std::unordered_set<const Cell*> visited;
  // Down each stream until a blocker, a cell another stream fed already, or a loop.
  for (Cell* generator : generators) {
    visited.clear();
    for (Cell* cell = generator; cell;) {
      if (cell->block || !cell->GetShadow() || !visited.insert(cell).second) break;
      cell->cellGravity->shadow = false;
      cell = (*cell)[cell->cellGravity->gravityDirection];
    }
    ClearShadow(generator);
  }
  if (teleports) ReshadeThroughTeleports(generators);
  for (const auto& entry : Cell::all()) {
    Cell* cell = entry.second.get();
    CellGravity* g = cell ? cell->cellGravity.get() : nullptr;
    if (!g) continue;
    g->shadedFor = g->gravityDirection;
    g->shadedLeft = g->DiagonalInShadow(1);
    g->shadedRight = g->DiagonalInShadow(-1);
  }
}

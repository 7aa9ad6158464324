// How much destroying a chip (and whatever it takes with it) is worth for the goal of the
// level in play; the move search and the match choice compare by it.
#include <string_view>

#include "blockers/block_interface.h"
#include "blockers/jelly.h"
#include "board/chip.h"
#include "board/game_utils.h"
#include "board/level_profile.h"
#include "board/cell.h"
#include "board/cell_gravity.h"
#include "session/session_assistant.h"

namespace {

constexpr std::string_view kSugar = "SugarChip";

int BlockedNeighbours(const Cell* cell) {
  if (!cell) return 0;
  int n = 0;
  for (Side d : GameUtils::straightSides) {
    const Cell* near = Cell::GetCell(cell->x + GameUtils::SideOffsetX(d), cell->y + GameUtils::SideOffsetY(d));
    if (near && near->block) ++n;
  }
  return n;
}

Cell* Step(const Cell& cell, bool upstream) {
  const CellGravity* g = cell.cellGravity.get();
  return g ? cell[upstream ? g->fallingDirection : g->gravityDirection] : nullptr;
}

// Sugar waiting above the chip's cell that its destruction lets fall, worth more when the
// cell's stream leads to an exit. A ring of gravity links ends after one lap.
int SugarTerm(const Chip& c) {
  const Cell* cell = c.cell();
  if (!cell) return 0;
  const size_t laps = Cell::all.size();
  int k = 0;
  const Cell* s = cell;
  for (size_t i = 0; i < laps; ++i) {
    s = Step(*s, true);
    const Chip* above = s ? s->GetChip() : nullptr;
    if (!above) break;
    if (above->chipType == kSugar) ++k;
  }
  if (k == 0) return 0;
  int term = 10 * k;
  s = cell;
  for (size_t i = 0; s && i < laps; ++i, s = Step(*s, false))
    if (s->sugarDropCell) {
      term += 100;
      break;
    }
  return term;
}

int Term(FieldTarget target, const Chip& c) {
  const Cell* cell = c.cell();
  switch (target) {
    case FieldTarget::None: return Chip::GoalValue(c.powerId) + 10 * BlockedNeighbours(cell);
    case FieldTarget::Jelly: return (cell ? Jelly::GoalValue(cell) : 0) + 5 * BlockedNeighbours(cell);
    case FieldTarget::Block: return 10 * BlockedNeighbours(cell);
    case FieldTarget::Color: {
      const SessionAssistant* session = SessionAssistant::main;
      const bool wanted = c.id >= 0 && c.id <= 5 && session &&
                          session->countOfEachTargetCount[static_cast<size_t>(c.id)] >= 1;
      return wanted ? 10 : 0;
    }
    case FieldTarget::SugarDrop: return c.chipType == kSugar ? 0 : SugarTerm(c);
    default: return 0;
  }
}

}  // namespace

int Chip::GoalValue() {
  const FieldTarget target = LevelProfile::main ? LevelProfile::main->target : FieldTarget::None;
  switch (target) {
    case FieldTarget::None:
    case FieldTarget::Jelly:
    case FieldTarget::Block:
    case FieldTarget::Color:
    case FieldTarget::SugarDrop: break;
    default: return 1;
  }
  // A plain chip takes only itself: no list to build.
  if (powerId == 0) return 1 + Term(target, *this);
  ChipList dangered;
  GetDangeredChips(dangered);
  int goalValue = 1;
  for (const auto& ref : dangered)
    if (const Chip* c = ref.get()) goalValue += Term(target, *c);
  return goalValue;
}

/*
 * Compares the board's several records of who holds what and returns the first mismatch as text.
 * The walk over the cells checks each holder against its chip, the chip's parentCell and
 * Field.chips, and collects the owners. The second walk, over the chip objects in the folder,
 * relies on that finished map to find chips no cell owns. It only reads the board.
 */
#include "session/board_invariants.h"

#include <unordered_map>

#include "board/cell.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/match_board.h"
#include "board/play_state.h"

namespace {

std::string CellName(const Cell& cell) { return "cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

std::string ChipName(const Chip& chip) {
  return "chip \"" + chip.object().name + "\" (id " + std::to_string(chip.id) + ")";
}

std::string HolderName(const ChipHolder& holder) {
  const Cell* cell = holder.cell.get();
  return cell ? CellName(*cell) : "the holder on \"" + holder.object().name + "\"";
}

}  // namespace

std::string CheckBoardInvariants(bool still) {
  if (const PlayState* session = PlayState::Current()) {
    if (session->animate < 0) return "session: animate is " + std::to_string(session->animate);
    if (session->matching() < 0) return "session: matching is " + std::to_string(session->matching());
  }
  engine::Object* folder = Cell::folder().get();
  if (!folder) return {};
  const Field* field = FieldAssistant::CurrentField();

  // Filled by the cell walk; serves first to catch a chip with two owners, then to pick out
  // strays.
  std::unordered_map<const Chip*, const ChipHolder*> owners;
  for (const auto& entry : Cell::all()) {
    const Cell* cell = entry.second.get();
    if (!cell) continue;
    const ChipHolder* holder = cell->chipHolder.get();
    const Chip* chip = holder ? holder->chip.get() : nullptr;
    // A holder that never got a chip has index 0, so an index without a chip behind it points to
    // one since removed.
    if (holder && !chip && holder->chip.handle().index != 0) return CellName(*cell) + " owns a removed chip";
    if (chip) {
      if (chip->object().destroying()) return CellName(*cell) + " owns " + ChipName(*chip) + ", which is being removed";
      // emplace keeps the first owner, so the message can name both.
      auto [at, first] = owners.emplace(chip, holder);
      if (!first) return ChipName(*chip) + " is owned by " + HolderName(*at->second) + " and " + CellName(*cell);
      const ChipHolder* parent = chip->parentCell.get();
      if (parent != holder)
        return CellName(*cell) + " owns " + ChipName(*chip) + ", whose parentCell is " +
               (parent ? HolderName(*parent) : "none");
    }
    if (field && field->chips.Contains(cell->x, cell->y)) {
      int expected = chip ? chip->id : -1;
      if (field->chips(cell->x, cell->y) != expected)
        return "Field.chips at " + CellName(*cell) + " is " + std::to_string(field->chips(cell->x, cell->y)) +
               " but its holder has " + (chip ? ChipName(*chip) : "no chip");
    }
  }

  // Inactive objects are included, or a hidden stray would go unnoticed. A stray that names a
  // holder is a fault at any time, one without a holder only on a still board, since it may be on
  // its way out.
  for (const Chip* chip : folder->GetAllInChildren<Chip>(/*includeInactive=*/true)) {
    if (owners.contains(chip)) continue;
    if (const ChipHolder* parent = chip->parentCell.get())
      return ChipName(*chip) + " names " + HolderName(*parent) + " as its parentCell, which does not own it";
    if (still)
      return ChipName(*chip) + " has no cell on a still board" + (chip->destroying ? " (it is being destroyed)" : "");
  }
  return MatchBoard::Unmarked();
}

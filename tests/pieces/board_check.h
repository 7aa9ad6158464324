#pragma once
// The board is consistent after every piece and effect: each cell's chip points back at
// the cell, no chip is owned by two cells, the colour grid mirrors what the cells hold,
// and every chip object left in the scene has a cell, unless, while pieces still work, it is
// on its way out (being destroyed, shrinking away, flying, a finished effect's chip).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/cell.h"
#include "board/chip_holder.h"
#include "engine/scene.h"
#include "pieces/bomb_mix_effect.h"

namespace pieces_test {

// settled: no piece works any more, so no chip may be without a cell at all.
inline ::testing::AssertionResult BoardIsConsistent(bool settled) {
  std::set<const Chip*> owned;
  const Field* field = FieldAssistant::CurrentField();
  for (const auto& entry : Cell::all()) {
    const Cell* cell = entry.second.get();
    if (!cell) continue;
    const ChipHolder* holder = cell->chipHolder.get();
    const Chip* c = holder ? holder->GetChip() : nullptr;
    if (c && c->parentCell.get() != holder)
      return ::testing::AssertionFailure() << "cell " << cell->key() << " holds a chip that names another cell";
    if (c && !owned.insert(c).second)
      return ::testing::AssertionFailure() << "a chip is owned by two cells, one of them " << cell->key();
    const int mirrored = field ? field->chips(cell->x, cell->y) : -1;
    if (field && mirrored != (c ? c->id : -1))
      return ::testing::AssertionFailure() << "Field.chips at " << cell->key() << " is " << mirrored << ", the cell holds "
                                           << (c ? std::to_string(c->id) : std::string("nothing"));
  }
  for (const Chip* c : engine::Scene::FindAll<Chip>(true)) {
    if (owned.count(c) || c->object().destroying()) continue;
    // A mix effect's chip leaves its cell before the effect's last clip has played.
    const bool effect = c->object().Get<BombMixEffect>() != nullptr;
    if (settled || !(c->destroying || c->canHide || effect))
      return ::testing::AssertionFailure() << "orphan chip object \"" << c->object().name << "\" (id " << c->id << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace pieces_test

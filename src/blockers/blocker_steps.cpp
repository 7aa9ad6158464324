/*
 * Places the blockers and underlays of a board from the codes in its level record. Each piece is
 * put under its cell from a template, given its values and then initialized. The colour of a chest
 * takes two passes: MakeBlocker draws a label, and ColoursDrawn turns it into a real colour once
 * the mask of this play is known.
 */
#include "blockers/blocker_steps.h"

#include <cstddef>

#include "blockers/block.h"
#include "blockers/branch.h"
#include "blockers/chest.h"
#include "blockers/jelly.h"
#include "blockers/weed.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "board/cell.h"
#include "board/field_assistant.h"
#include "board/field_steps.h"
#include "board/level_profile.h"
#include "engine/object.h"
#include "engine/random.h"

using engine::Object;

namespace {

class Steps final : public BlockerSteps {
 public:
  // Codes up to 3 make a Block, 4 a Weed, 5 a Branch and 6 to 9 a Chest; a higher code makes
  // nothing and returns null. The cell and the other values are set before Initialize because it
  // reads them.
  Object* MakeBlocker(FieldAssistant& builder, Cell& cell, int code, int x, int y) override {
    const LevelProfile& level = *LevelProfile::main();
    const Field& f = *builder.field;
    Object* o = nullptr;
    if (code <= 3) {
      o = builder.PutUnder(cell, "Block", FieldAssistant::CellName("Block_", x, y));
      if (Block* block = o ? o->Get<Block>() : nullptr) {
        block->cell = &cell;
        // Code 0 gives a crate of level 1 and code 3 one of level 4.
        block->level = code + 1;
        block->Initialize();
      }
    } else if (code == 4) {
      o = builder.PutUnder(cell, "Weed", FieldAssistant::CellName("Weed_", x, y));
      if (Weed* weed = o ? o->Get<Weed>() : nullptr) {
        weed->cell = &cell;
        weed->Initialize();
      }
    } else if (code == 5) {
      o = builder.PutUnder(cell, "Branch", FieldAssistant::CellName("Branch_", x, y));
      if (Branch* branch = o ? o->Get<Branch>() : nullptr) {
        branch->cell = &cell;
        branch->Initialize();
      }
    } else if (code <= 9) {
      o = builder.PutUnder(cell, "Chest", FieldAssistant::CellName("Chest", x, y));
      if (Chest* chest = o ? o->Get<Chest>() : nullptr) {
        chest->cell = &cell;
        // Codes 6 to 9 become levels 1 to 4. The chip lookup that follows flips the row: with a
        // height of 9, y 0 reads row 8 of the record.
        chest->level = code - 5;
        // A chest on a cell the record gives a chip code holds nothing; the colour label
        // drawn here becomes a colour with the chips.
        chest->chipId = level.GetChip(x, f.height - 1 - y) != 0 ? 0 : engine::Random::Range(1, f.chipCount + 1);
        // Comes last, since it draws the level and the chip badge from the values set above.
        chest->Initialize();
      }
    }
    return o;
  }

  // The cell keeps a reference to the piece made for it. Only Wood uses the code, as its level,
  // and goals without a case make nothing.
  void MakeUnderlay(FieldAssistant& builder, Cell& cell, FieldTarget goal, int code, int x, int y) override {
    switch (goal) {
      case FieldTarget::Wood: {
        Object* o = builder.PutUnder(cell, "Wood_Block", FieldAssistant::CellName("Wood_Block_", x, y));
        if (WoodBlock* wood = o ? o->Get<WoodBlock>() : nullptr) {
          wood->level = code;
          cell.wood = wood;
        }
        break;
      }
      case FieldTarget::Gold: {
        Object* o = builder.PutUnder(cell, "WeedGold", FieldAssistant::CellName("WeedGold_", x, y));
        if (WeedGold* gold = o ? o->Get<WeedGold>() : nullptr) cell.weedGold = gold;
        break;
      }
      case FieldTarget::Jelly: {
        Object* o = builder.PutUnder(cell, "SingleLayerJelly", FieldAssistant::CellName("Jelly_", x, y));
        if (Jelly* jelly = o ? o->Get<Jelly>() : nullptr) cell.jelly = jelly;
        break;
      }
      default: break;
    }
  }

  void ColoursDrawn(const Field& f) override {
    // A chest's chip was drawn as a colour label with the blockers, before this play's mask
    // said which colour each label is; a raw number would often be a colour not in play.
    for (const auto& entry : Cell::all())
      if (auto* chest = entry.second ? dynamic_cast<Chest*>(entry.second->block.get()) : nullptr;
          chest && chest->chipId >= 1 && chest->chipId <= 6) {
        // Both sides are one above the colour index, as 0 means an empty chest: label 2 with
        // colorMask[1] = 4 becomes chipId 5, which is colour 4. A second pass would map an already
        // mapped value again, so this must run once per board.
        chest->chipId = f.colorMask[static_cast<size_t>(chest->chipId - 1)] + 1;
        chest->ShowChip();
      }
  }
};

}  // namespace

void InstallBlockerSteps() {
  // Static, so the pointer handed over stays valid after this function returns.
  static Steps steps;
  BlockerSteps::Install(&steps);
}

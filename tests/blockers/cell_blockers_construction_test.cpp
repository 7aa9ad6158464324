/*
 * Checks that the board builder turns the block codes of a level into the right blockers, and that
 * chests built this way hold colours in play. Record writes a one-row level, CreateField builds
 * it, and Named finds each blocker under its cell and checks the links between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "cell_blockers_fixture.h"

namespace blockers_test {
namespace {

class ConstructionTest : public CellBlockersTest {
 protected:
  // One row of cells with these block codes, no generators.
  void Record(std::initializer_list<int> codes, int chipCount = 4) {
    level.width = static_cast<int>(codes.size());
    level.height = 1;
    level.chipCount = chipCount;
    int x = 0;
    for (int code : codes) {
      // With no generators, no new chips flow in, so a cell holds just what the builder or an
      // opened chest put there.
      level.SetGenerator(x, 0, false);
      level.SetBlock(x++, 0, code);
    }
  }
  // Finds the blocker by object name and checks that cell and blocker point at each other and that
  // the cell's gravity is off.
  template <class B>
  B& Named(const std::string& name, int x) {
    engine::Object* o = CellAt(x, 0).object().transform.Find(name);
    EXPECT_NE(o, nullptr) << name;
    B* b = o ? o->Get<B>() : nullptr;
    EXPECT_NE(b, nullptr) << name;
    EXPECT_EQ(CellAt(x, 0).block.get(), b) << name;
    EXPECT_EQ(b->cell.get(), &CellAt(x, 0)) << name;
    EXPECT_FALSE(CellAt(x, 0).gravity) << name;
    return *b;
  }
};

TEST_F(ConstructionTest, TheBoardBuilderPlacesEachBlockerFromItsCode) {
  Record({1, 2, 3, 5, 6, 7, 8, 9, 9});
  level.SetChip(8, 0, 2);  // a chip code: the chest holds nothing
  fieldAssistant->CreateField();

  // Codes 1 to 3 stand at x 0 to 2 and give blocks one level higher: code 1 at x 0 is level 2 with
  // BlockLevel2.
  for (int code = 1; code <= 3; ++code) {
    Block& block = Named<Block>("Block_" + std::to_string(code - 1) + "x0", code - 1);
    EXPECT_EQ(block.level, code + 1);
    EXPECT_EQ(block.sr->sprite.name, "BlockLevel" + std::to_string(code + 1));
    EXPECT_EQ(CellAt(code - 1, 0).GetChip(), nullptr);
  }
  Named<Branch>("Branch_3x0", 3);
  EXPECT_NE(CellAt(3, 0).GetChip(), nullptr) << "a branch always wraps a chip";
  EXPECT_FALSE(CellAt(3, 0).cellGravity->enabled());
  for (int x = 4; x <= 8; ++x) {
    Chest& chest = Named<Chest>("Chest" + std::to_string(x) + "x0", x);
    // Chest codes start at 6, so 6 is level 1 and 9 is level 4.
    EXPECT_EQ(chest.level, fieldAssistant->field->blocks(x, 0) - 5);
    EXPECT_EQ(CellAt(x, 0).GetChip(), nullptr);
    if (x < 8) {
      const auto& mask = fieldAssistant->field->colorMask;
      // chipId counts from 1, as 0 means an empty chest, so one is taken off before looking among
      // the first four mask entries, the level's chipCount.
      EXPECT_NE(std::find(mask.begin(), mask.begin() + 4, chest.chipId - 1), mask.begin() + 4)
          << x << ": one of the four colours in play";
    } else {
      EXPECT_EQ(chest.chipId, 0);
    }
  }
}

TEST_F(ConstructionTest, AnOpenedChestLeavesAChipOfAColourInPlayAndShowsIt) {
  // Code 6 is a level 1 chest, which one hit opens; ten of them give ten draws of a colour from
  // two.
  Record({6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 2);
  fieldAssistant->CreateField();
  // The session gets the field's mask by hand, and its first two entries are the colours in play
  // for a chipCount of 2.
  session->state.colorMask = fieldAssistant->field->colorMask;
  const std::set<int> inPlay{session->state.colorMask[0], session->state.colorMask[1]};
  std::set<int> left;
  for (int x = 0; x < 10; ++x) {
    Chest& chest = Named<Chest>("Chest" + std::to_string(x) + "x0", x);
    const std::string badge = chest.object().transform.GetChild(0)->Get<engine::SpriteRenderer>()->sprite.name;
    EXPECT_EQ(badge, "Chip" + Chip::chipTypes[static_cast<size_t>(chest.chipId - 1)]) << x;
    NextEvent();
    Hit(x, 0);
    ASSERT_NE(CellAt(x, 0).GetChip(), nullptr) << x;
    left.insert(CellAt(x, 0).GetChip()->id);
  }
  // Only membership is checked; the draws need not bring up both colours.
  for (int id : left) EXPECT_TRUE(inPlay.contains(id)) << "colour " << id << " is not in play";
}

}  // namespace
}  // namespace blockers_test

/*
 * Builds boards from a level record with FieldAssistant::CreateField and checks which object lands
 * under a cell and that the cell's own reference points to it. The record's goal picks the
 * underlay: jelly, wood and gold marks take effect only under their own goal, while weed comes
 * from a blocker code. A test calls Record first, adds its marks, then creates the field; the
 * templates and registrations that this relies on are prepared in SetUp.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/field_register.h"
#include "pieces/pieces_register.h"
#include "underlay_fixture.h"

namespace blockers_test {
namespace {

// The board builder with the game's cell and chip templates.
class UnderlayConstructionTest : public UnderlayTest {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which copies these names into the catalogue; names added
    // afterwards would not be found when the field is built.
    moreItems = {"SlotEmpty_0", "SlotEmpty_1"};
    UnderlayTest::SetUp();
    RegisterFieldConstruction();
    RegisterPieces();  // the board's chips are made from the piece templates
  }
  // One row of w empty cells of the goal, no generators.
  void Record(int w, FieldTarget target) {
    level.width = w;
    level.height = 1;
    level.chipCount = 4;
    level.target = target;
    for (int x = 0; x < w; ++x) {
      level.SetGenerator(x, 0, false);
      level.SetChip(x, 0, -1);
    }
  }
  // Looks the object up by name among the cell's children and gives null if there is none, so a
  // test can assert on a missing underlay before using it.
  template <class T>
  T* Under(int x, const std::string& name) {
    engine::Object* o = CellAt(x, 0).object().transform.Find(name);
    return o ? o->Get<T>() : nullptr;
  }
};

TEST_F(UnderlayConstructionTest, JellyForTheIceGoal) {
  Record(2, FieldTarget::Jelly);
  level.SetJelly(1, 0, 1);
  fieldAssistant->CreateField();
  Jelly* jelly = Under<Jelly>(1, "Jelly_1x0");
  ASSERT_NE(jelly, nullptr);
  EXPECT_EQ(CellAt(1, 0).jelly.get(), jelly);
  EXPECT_FALSE(CellAt(0, 0).jelly);
  Frames(1);
  EXPECT_EQ(Jelly::all().size(), 1u);
  EXPECT_EQ(jelly->cell.get(), &CellAt(1, 0));
}

TEST_F(UnderlayConstructionTest, WoodOfTheRecordsLevelForTheWoodGoal) {
  Record(2, FieldTarget::Wood);
  level.SetWood(0, 0, 3);
  fieldAssistant->CreateField();
  WoodBlock* wood = Under<WoodBlock>(0, "Wood_Block_0x0");
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(CellAt(0, 0).wood.get(), wood);
  EXPECT_EQ(wood->level, 3);
  Frames(1);
  EXPECT_EQ(wood->sr->sprite.name, "UnderlayWood3");
}

TEST_F(UnderlayConstructionTest, GoldForTheGoldGoal) {
  Record(2, FieldTarget::Gold);
  level.SetWeedGold(1, 0, 1);
  fieldAssistant->CreateField();
  WeedGold* gold = Under<WeedGold>(1, "WeedGold_1x0");
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(CellAt(1, 0).weedGold.get(), gold);
}

// The one cell carries all three marks at once, so a goal of None has to suppress each of them.
TEST_F(UnderlayConstructionTest, UnderlaysOnlyForTheirGoal) {
  Record(1, FieldTarget::None);
  level.SetJelly(0, 0, 1);
  level.SetWood(0, 0, 1);
  level.SetWeedGold(0, 0, 1);
  fieldAssistant->CreateField();
  EXPECT_FALSE(CellAt(0, 0).jelly || CellAt(0, 0).wood || CellAt(0, 0).weedGold);
}

TEST_F(UnderlayConstructionTest, WeedFromBlockerCodeFourClosesItsCell) {
  Record(2, FieldTarget::Weed);
  level.SetBlock(0, 0, 4);
  fieldAssistant->CreateField();
  Weed* weed = Under<Weed>(0, "Weed_0x0");
  ASSERT_NE(weed, nullptr);
  EXPECT_EQ(CellAt(0, 0).block.get(), weed);
  EXPECT_EQ(weed->cell.get(), &CellAt(0, 0));
  // No frame has run yet: the cell must be closed and the weed listed by the time CreateField
  // returns.
  EXPECT_FALSE(CellAt(0, 0).gravity);
  EXPECT_EQ(Weed::all().size(), 1u);
}

}  // namespace
}  // namespace blockers_test

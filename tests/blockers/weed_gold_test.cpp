/*
 * Checks how gold spreads through FieldAssistant::WeedGoldGrow, which takes a match as a list of
 * chips or of cells. If a cell in the list has gold, the other usable cells in the list get it
 * too; if none has, nothing changes. Membership of the list decides, not nearness on the board, so
 * the tests keep gold or bare cells just outside it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/field_assistant.h"
#include "engine/scene.h"
#include "services/animation_components.h"
#include "underlay_fixture.h"

namespace blockers_test {
namespace {

using engine::Ref;

class WeedGoldTest : public UnderlayTest {
 protected:
  // A row of three plain chips, as a match hands them over.
  std::vector<Ref<Chip>> Row() {
    // One cell more than there are chips: (3, 0) stays free as a neighbour outside the match.
    Board(4, 1);
    return {&Put(0, 0, 1), &Put(1, 0, 1), &Put(2, 0, 1)};
  }
  bool Gold(int x, int y) { return static_cast<bool>(CellAt(x, y).weedGold); }
};

TEST_F(WeedGoldTest, AMatchTouchingGoldGildsItsOtherCells) {
  std::vector<Ref<Chip>> match = Row();
  PutGold(1, 0);
  FieldAssistant::WeedGoldGrow(match);

  EXPECT_TRUE(Gold(0, 0));
  EXPECT_TRUE(Gold(2, 0));
  EXPECT_FALSE(Gold(3, 0)) << "not in the match";
  WeedGold& made = *CellAt(2, 0).weedGold;
  EXPECT_EQ(made.object().name, "WeedGold_2x0");
  EXPECT_EQ(made.object().transform.parent(), &CellAt(2, 0).object());
  // Two cells are gilded in one call, and the sound service has a window for repeats, so the exact
  // number of sounds is left open.
  EXPECT_GE(Played("WeedCreate"), 1);
  Frames(1);
  EXPECT_EQ(WeedGold::all().size(), 3u);
}

TEST_F(WeedGoldTest, AMatchTouchingNoGoldChangesNothing) {
  std::vector<Ref<Chip>> match = Row();
  PutGold(3, 0);  // beside the match, not in it
  FieldAssistant::WeedGoldGrow(match);
  EXPECT_FALSE(Gold(0, 0) || Gold(1, 0) || Gold(2, 0));
  EXPECT_EQ(Played("WeedCreate"), 0);
}

TEST_F(WeedGoldTest, RemovedChipsAndChipsWithoutACellAreSkipped) {
  std::vector<Ref<Chip>> match = Row();
  PutGold(0, 0);
  // The list keeps its entry for the destroyed chip, so the spread meets a reference whose object
  // is gone.
  engine::Scene::Destroy(&match[1]->object());
  Frames(1);
  // It stands exactly where (3, 0) is but was never given to that cell; position alone must not
  // gild a cell.
  Chip& loose = NewChip(1, {3, 0});
  match.emplace_back(&loose);

  FieldAssistant::WeedGoldGrow(match);
  EXPECT_FALSE(Gold(1, 0)) << "its chip is gone";
  EXPECT_TRUE(Gold(2, 0));
  EXPECT_FALSE(Gold(3, 0)) << "a chip no cell owns";
}

TEST_F(WeedGoldTest, CellListsSpreadTheSameWay) {
  Board(3, 1);
  PutGold(2, 0);
  // The null entry must be passed over without ending the spread. (1, 0) lies between the two
  // listed cells and still stays bare.
  FieldAssistant::WeedGoldGrow(std::vector<Ref<Cell>>{&CellAt(0, 0), nullptr, &CellAt(2, 0)});
  EXPECT_TRUE(Gold(0, 0));
  EXPECT_FALSE(Gold(1, 0));
  // (0, 0) keeps its gold and touches (1, 0), but it is not in the second list, so it cannot start
  // a spread.
  CellAt(2, 0).weedGold = nullptr;  // a list without gold
  FieldAssistant::WeedGoldGrow(std::vector<Ref<Cell>>{&CellAt(1, 0), &CellAt(2, 0)});
  EXPECT_FALSE(Gold(1, 0));
}

TEST_F(WeedGoldTest, FirstFrameListsItAndScattersItsShine) {
  Board(2, 1);
  WeedGold& first = PutGold(0, 0);
  Frames(1);
  PutGold(1, 0);
  Frames(1);
  EXPECT_EQ(WeedGold::all().size(), 2u);
  // The second gold's first frame must not take over main().
  EXPECT_EQ(WeedGold::main().get(), &first);
  AnimationSpeed* idle = first.object().GetInChildren<AnimationSpeed>();
  ASSERT_NE(idle, nullptr);
  EXPECT_GE(idle->speed, 0.4f);
  EXPECT_LE(idle->speed, 0.8f);
  EXPECT_GE(idle->offset, 0.f);
  EXPECT_LE(idle->offset, 1.f);
}

}  // namespace
}  // namespace blockers_test

/*
 * Checks the cell grid on small boards: how cells are registered and found, how they link to
 * neighbours, and how borders, gravity and teleports act on them. The later tests follow a chip's
 * ownership, which is held in three places that must agree: the holder's chip, the chip's
 * parentCell and the number grid read through Mirror. Scene::Destroy takes effect at the end of a
 * frame, so a test steps Frames(1) before it looks for the result. Links and feeding sides are
 * worked out by Cell::Initialize, which has to run again after a cell or a gravity direction
 * changes.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/block_interface.h"
#include "board/game_utils.h"
#include "board_fixture.h"
#include "engine/resources.h"

namespace board_test {
namespace {

using engine::Scene;

// Gathers the sides on which the cell's index operator gives a neighbour, so that a whole link set
// can be compared at once, extra links included.
std::set<Side> Linked(const Cell& s) {
  std::set<Side> out;
  for (Side d : GameUtils::allSides)
    if (s[d]) out.insert(d);
  return out;
}

using CellsTest = BoardTest;

TEST_F(CellsTest, RegistryFindsCellsByKeyAndPosition) {
  Build(3, 2);
  ASSERT_EQ(Cell::all().size(), 6u);
  Cell& cell = CellAt(2, 1);
  EXPECT_EQ(cell.key(), "2_1");
  EXPECT_EQ(Cell::all().Get("2_1"), &cell);
  EXPECT_EQ(cell.object().name, "Slot_2x1");
  // Three columns are numbered 0 to 2, so 3 is one past the end and -1 one before the start; both
  // read as null.
  EXPECT_EQ(Cell::GetCell(3, 0), nullptr);
  EXPECT_EQ(Cell::GetCell(-1, 0), nullptr);
  EXPECT_FALSE(Cell::all().Add("2_1", &CellAt(0, 0)));  // a key is taken once
  EXPECT_EQ(Cell::GetCell(2, 1), &cell);

  // A removed cell reads none from the end of the frame; its key stays until the next board.
  Scene::Destroy(&cell.object());
  Frames(1);
  EXPECT_EQ(Cell::GetCell(2, 1), nullptr);
  EXPECT_TRUE(Cell::all().ContainsKey("2_1"));
}

// Each case files the same cell under one key. Get finds the key as written, while At needs the
// plain text of both numbers joined by an underscore, so "03_1" and "4-2" are reachable by key
// alone. A negative coordinate does not rule a key out.
TEST(CellMapTest, OnlyCanonicalKeysOnTheGridAreFoundByPosition) {
  engine::Object& o = Scene::Create("Slot_x");
  Cell& s = o.Add<Cell>();
  struct Case {
    const char* key;
    int x, y;
    bool byPosition;
  };
  for (Case c : std::vector<Case>{{"3_12", 3, 12, true}, {"03_1", 3, 1, false}, {"17_17", 17, 17, true}, {"18_0", 18, 0, true},
                                  {"-1_2", -1, 2, true}, {"4-2", 4, 2, false}}) {
    CellMap map;
    map.Add(c.key, &s);
    EXPECT_EQ(map.At(c.x, c.y) == &s, c.byPosition) << c.key;
    EXPECT_EQ(map.Get(c.key), &s) << c.key;
  }
  // A plain TEST has no fixture to clean up after it, so it shuts the runtime down itself.
  engine::Runtime::Shutdown();
}

TEST_F(CellsTest, NeighboursOfAFullRectangle) {
  Build(4, 3);
  struct Case {
    int x, y;
    std::set<Side> sides;
  };
  // y grows upwards: (0, 0) is the bottom-left corner and (3, 2) the top-right one of this 4 x 3
  // board. A corner has three links, an inner cell eight.
  const std::vector<Case> cases{
      {0, 0, {Side::Top, Side::TopRight, Side::Right}},
      {3, 2, {Side::Bottom, Side::BottomLeft, Side::Left}},
      {3, 0, {Side::Top, Side::TopLeft, Side::Left}},
      {1, 1, {Side::Top, Side::TopRight, Side::Right, Side::BottomRight, Side::Bottom, Side::BottomLeft, Side::Left, Side::TopLeft}},
  };
  for (const Case& c : cases) {
    Cell& s = CellAt(c.x, c.y);
    EXPECT_EQ(Linked(s), c.sides) << c.x << "_" << c.y;
    EXPECT_EQ(s[Side::Null], nullptr);
    // A number outside the enum must read as null too, not as some other entry.
    EXPECT_EQ(s[static_cast<Side>(42)], nullptr);
  }
  EXPECT_EQ(CellAt(1, 1)[Side::TopRight], &CellAt(2, 2));
  EXPECT_EQ((*CellAt(1, 1).chipHolder)[Side::Left], &CellAt(0, 1));
}

TEST_F(CellsTest, MissingCellsAreNoNeighbours) {
  Build(3, 3);
  Scene::Destroy(&CellAt(1, 1).object());
  Frames(1);
  // The frame before lets the removal finish; only then does relinking find no cell at (1, 1), the
  // diagonal neighbour of (0, 0).
  Cell::Initialize();
  EXPECT_EQ(Linked(CellAt(0, 0)), (std::set<Side>{Side::Top, Side::Right}));
}

TEST_F(CellsTest, VerticalBorderCutsOnlyTheStraightLink) {
  Build(6, 6);
  Cell& left = CellAt(2, 5);
  Cell& right = CellAt(3, 5);
  left.SetBorder(Side::Right);
  // Marks the same edge from its other side; the link is already cut and stays cut. The next test
  // shows that one call is enough for both directions.
  right.SetBorder(Side::Left);
  EXPECT_EQ(left[Side::Right], nullptr);
  EXPECT_EQ(right[Side::Left], nullptr);
  EXPECT_EQ(left[Side::BottomRight], &CellAt(3, 4));
  EXPECT_EQ(right[Side::BottomLeft], &CellAt(2, 4));
  EXPECT_TRUE(left.borderMask[static_cast<int>(Side::Right)]);
  EXPECT_FALSE(left.borderMask[static_cast<int>(Side::Top)]);
}

TEST_F(CellsTest, BordersOnTwoSidesCutTheDiagonalBetweenThem) {
  Build(3, 3);
  Cell& s = CellAt(1, 1);
  s.SetBorder(Side::Right);
  EXPECT_EQ(s[Side::TopRight], &CellAt(2, 2));  // one border leaves the diagonal
  s.SetBorder(Side::Top);
  // The right and top borders meet at this corner, so the diagonal through it goes, in both
  // directions. The other two diagonals checked touch one border each and stay.
  EXPECT_EQ(s[Side::TopRight], nullptr);
  EXPECT_EQ(CellAt(2, 2)[Side::BottomLeft], nullptr);
  EXPECT_EQ(s[Side::TopLeft], &CellAt(0, 2));
  EXPECT_EQ(s[Side::BottomRight], &CellAt(2, 0));
  EXPECT_EQ(CellAt(1, 2)[Side::Bottom], nullptr);
  EXPECT_EQ(CellAt(2, 1)[Side::Left], nullptr);
}

TEST_F(CellsTest, EachCellIsFedFromTheSideItsFeederLies) {
  Build(2, 3);
  // fallingDirection names the side chips come from, not the side they go to: (0, 0) is fed by (0,
  // 1) above it, hence Top.
  EXPECT_EQ(CellAt(0, 0).cellGravity->fallingDirection, Side::Top);
  EXPECT_EQ(CellAt(0, 1).cellGravity->fallingDirection, Side::Top);
  EXPECT_EQ(CellAt(0, 2).cellGravity->fallingDirection, Side::Null);  // nothing above feeds it

  // Leftward gravity in the top row: (1, 2) now feeds (0, 2) from its right.
  CellAt(1, 2).cellGravity->gravityDirection = Side::Left;
  Cell::Initialize();
  EXPECT_EQ(CellAt(0, 2).cellGravity->fallingDirection, Side::Right);
}

// Numbers start at 1 and run in rows of 18 from the top row down. With height 9, 18 ends the top
// row at {17, 8} and 19 starts the next at {0, 7}. The number 0 gives {17, 9}, one row above the
// level, so it names no cell.
TEST(TeleportTest, NumbersCountRowsFromTheTopOfTheLevel) {
  LevelProfile level;
  level.height = 9;
  LevelProfile::main() = &level;
  struct Case {
    int id;
    int2 cell;
  };
  for (Case c : std::vector<Case>{{1, {0, 8}}, {18, {17, 8}}, {19, {0, 7}}, {20, {1, 7}}, {0, {17, 9}}})
    EXPECT_EQ(CellTeleport::ConvertIDtoPosition(c.id), c.cell) << c.id;
  // main() points at the local level, so it is cleared before that goes out of scope.
  LevelProfile::main() = nullptr;
}

TEST_F(CellsTest, TeleportsWithoutATargetCellLeaveTheirCell) {
  level.height = 3;
  // The last argument holds the linking back, so that the target number is set before Initialize
  // reads it.
  Build(3, 3, false);
  CellAt(0, 0).cellTeleport->targetID = 2;  // record row 0 is the top row: cell (1, 2)
  Cell::Initialize();
  Frames(1);
  EXPECT_EQ(CellAt(0, 0).cellTeleport->target.get(), &CellAt(1, 2));
  EXPECT_EQ(CellAt(1, 1).cellTeleport.get(), nullptr);
  EXPECT_EQ(CellAt(1, 1).object().Get<CellTeleport>(), nullptr);
}

TEST_F(CellsTest, SetChipMovesOwnershipAndTheMirror) {
  Build(3, 3);
  Chip& c = Put(0, 2, 4);
  EXPECT_EQ(CellAt(0, 2).GetChip(), &c);
  // parentCell refers to the holder component, not to the Cell beside it.
  EXPECT_EQ(c.parentCell.get(), CellAt(0, 2).chipHolder.get());
  EXPECT_EQ(&c.object().transform.parent()->transform, &CellAt(0, 2).transform());
  EXPECT_EQ(Mirror(0, 2), 4);

  // The caller names only the new holder; the old one is emptied along with it, and its mirror
  // entry returns to -1, the value for no chip.
  CellAt(0, 1).chipHolder->SetChip(&c);
  EXPECT_EQ(CellAt(0, 2).GetChip(), nullptr);
  EXPECT_EQ(Mirror(0, 2), -1);
  EXPECT_EQ(CellAt(0, 1).GetChip(), &c);
  EXPECT_EQ(Mirror(0, 1), 4);
  EXPECT_EQ(c.parentCell.get(), CellAt(0, 1).chipHolder.get());
}

TEST_F(CellsTest, SwapThroughTheHoldersKeepsEverythingInStep) {
  Build(2, 1);
  Chip& a = Put(0, 0, 1);
  Chip& b = Put(1, 0, 2);
  ChipHolder& ha = *CellAt(0, 0).chipHolder;
  ChipHolder& hb = *CellAt(1, 0).chipHolder;
  hb.SetChip(&a);
  // b came from hb, but hb holds a by now, so this call must not empty it.
  ha.SetChip(&b);
  EXPECT_EQ(ha.GetChip(), &b);
  EXPECT_EQ(hb.GetChip(), &a);
  EXPECT_EQ(a.parentCell.get(), &hb);
  EXPECT_EQ(b.parentCell.get(), &ha);
  EXPECT_EQ(Mirror(0, 0), 2);
  EXPECT_EQ(Mirror(1, 0), 1);
}

TEST_F(CellsTest, ReplacedChipLosesItsHolderButStaysOnTheBoard) {
  Build(1, 1);
  Chip& old = Put(0, 0, 1);
  Chip& replacement = Put(0, 0, 3);
  Frames(1);
  EXPECT_EQ(old.parentCell.get(), nullptr);
  EXPECT_EQ(CellAt(0, 0).GetChip(), &replacement);
  EXPECT_EQ(Mirror(0, 0), 3);
  // Replacing a chip does not remove its object; that is left to whoever replaces it.
  EXPECT_FALSE(old.object().destroying());
}

TEST_F(CellsTest, CellSetAndRemoveWriteBothMirrors) {
  Build(1, 1);
  Chip& bomb = Put(0, 0, 5, 2);
  EXPECT_EQ(fieldAssistant->field->powerUps(0, 0), 2);
  CellAt(0, 0).RemoveChip();
  EXPECT_EQ(CellAt(0, 0).GetChip(), nullptr);
  EXPECT_EQ(Mirror(0, 0), -1);
  EXPECT_EQ(fieldAssistant->field->powerUps(0, 0), 0);
  EXPECT_EQ(bomb.parentCell.get(), CellAt(0, 0).chipHolder.get());  // the chip is not told

  // The cell it left may own another chip by then; moving the first one on leaves that alone.
  Chip& next = Put(0, 0, 1);
  engine::Object& other = Scene::Create("Other");
  // This holder has no Cell beside it, so SetChip must also work without a grid position.
  ChipHolder& elsewhere = other.Add<ChipHolder>();
  elsewhere.SetChip(&bomb);
  EXPECT_EQ(CellAt(0, 0).GetChip(), &next);
  EXPECT_EQ(Mirror(0, 0), 1);
}

TEST_F(CellsTest, RemovedChipObjectEmptiesItsCellAtTheEndOfTheFrame) {
  Build(2, 1);
  Chip& c = Put(1, 0, 3);
  Scene::Destroy(&c.object());
  EXPECT_EQ(CellAt(1, 0).GetChip(), &c);  // still answers during the frame
  EXPECT_EQ(Mirror(1, 0), 3);
  Frames(1);
  EXPECT_EQ(CellAt(1, 0).GetChip(), nullptr);
  EXPECT_EQ(Mirror(1, 0), -1);
}

TEST_F(CellsTest, RemovedBoardLeavesTheNextBoardsGridsAlone) {
  Build(2, 1);
  Put(0, 0, 3);
  Scene::Destroy(Cell::folder().get());
  fieldAssistant->field = std::make_unique<Field>(2, 1);
  // The old board is cleaned up at the end of the frame, when this grid is already in place. A
  // write of -1 from the old chip would wipe out the 5.
  fieldAssistant->field->chips(0, 0) = 5;
  Frames(1);
  EXPECT_EQ(Mirror(0, 0), 5);
}

TEST_F(CellsTest, CrushChipDestroysTheChipAndLetsGo) {
  Build(1, 1);
  Chip& c = Put(0, 0, 1);
  auto& counter = c.object().Add<MessageCounter>();
  CellAt(0, 0).CrushChip();
  EXPECT_TRUE(c.destroying);
  EXPECT_EQ(counter.destructions, 1);
  EXPECT_EQ(CellAt(0, 0).GetChip(), nullptr);
}

// Points are 30 times the factor, rounded: 16 / 7 gives 68.57 and so 69, where cutting off would
// give 68. Cell and chip follow the same rule.
TEST_F(CellsTest, ScoreIsThirtyPointsPerUnitRounded) {
  Build(1, 1);
  struct Case {
    float factor;
    int points;
  };
  // Per chip of a match of 3, 4, 5 and 7; a broken blocker.
  for (Case c : std::vector<Case>{{1, 30}, {0.5f, 15}, {0.8f, 24}, {16.f / 7, 69}, {10, 300}}) {
    session->state.score = 0;
    CellAt(0, 0).SetScore(c.factor);
    EXPECT_EQ(session->state.score, c.points) << c.factor;
    session->state.score = 0;
    Put(0, 0).SetScore(c.factor);
    EXPECT_EQ(session->state.score, c.points) << c.factor;
  }
}

TEST_F(CellsTest, ShadowIsTheGravityDriversFlag) {
  Build(1, 1);
  EXPECT_FALSE(CellAt(0, 0).GetShadow());
  CellAt(0, 0).cellGravity->shadow = true;
  EXPECT_TRUE(CellAt(0, 0).GetShadow());
}

TEST_F(CellsTest, CellTemplateCarriesItsComponentsAndFields) {
  std::string before = engine::Resources::root();
  engine::Resources::SetRoot(CHIPFALL_TEST_DATA);
  engine::Object* object = engine::Resources::Instantiate("TestCell");
  // The root is shared by the whole process, so it is put back before the first assertion that can
  // leave the test early.
  engine::Resources::SetRoot(before);
  ASSERT_NE(object, nullptr);
  Cell* cell = object->Get<Cell>();
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->gravity);
  EXPECT_EQ(cell->chipHolder.get(), object->Get<ChipHolder>());
  EXPECT_EQ(cell->chipHolder->cell.get(), cell);
  ASSERT_NE(cell->cellGravity.get(), nullptr);
  EXPECT_EQ(cell->cellGravity->gravityDirection, Side::Left);
  EXPECT_EQ(cell->cellTeleport->targetID, 7);
}

TEST_F(CellsTest, RegistryIsEmptiedWhenTheSceneUnloads) {
  Build(2, 2);
  Scene::Clear();
  EXPECT_TRUE(Cell::all().empty());
  EXPECT_FALSE(Cell::folder());
  EXPECT_EQ(Cell::GetCell(0, 0), nullptr);
}

}  // namespace
}  // namespace board_test

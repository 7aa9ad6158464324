/*
 * Brings sugars to exit cells and checks when they are collected, how they leave the board and
 * what keeps them on it. A sugar is counted once it stands still in an exit cell that nothing
 * blocks; it then holds the cell and a share of matching for a moment before falling off the
 * screen. The cells' own gravity drivers are off, so the tests hand chips from cell to cell
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/block_interface.h"
#include "engine/random.h"
#include "pieces/sugar_chip.h"
#include "pieces_fixture.h"

namespace pieces_test {
namespace {

using engine::Object;
using engine::Ref;
using engine::Scene;
using engine::Vec2;

// Hands an arriving chip on to the next cell, as a gravity driver does.
class Relay : public engine::Component {
 public:
  engine::Ref<Cell> next;
  void GravityReaction() {
    // The cell is looked up on the relay's own object, so the relay must be added to a cell, and
    // next must be set before a chip arrives.
    if (Chip* c = Get<Cell>()->GetChip()) next->SetChip(c);
  }
  const engine::MessageTable* Messages() const override {
    static const engine::MessageTable t =
        engine::MessageTable::Of<Relay>(engine::On("GravityReaction", &Relay::GravityReaction));
    return &t;
  }
};

class SugarChipTest : public PiecesTest {
 protected:
  int collected() const { return session->state.targetSugarDropsCount; }
};

// A sugar dropped from the top of a column of three cells, the middle one handing it on
// to the bottom one without a halt.
struct ArrivalCase {
  const char* name;
  bool middleExit;
  bool bottomExit;
  bool destroyable;  // as the template says
  int collected;
};

class SugarArrivalTest : public SugarChipTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(SugarArrivalTest, CollectedOnlyWhenItStandsStillOnAnExit) {
  const ArrivalCase& c = GetParam();
  Build(1, 3);
  CellAt(0, 1).sugarDropCell = c.middleExit;
  CellAt(0, 0).sugarDropCell = c.bottomExit;
  CellAt(0, 1).object().Add<Relay>().next = &CellAt(0, 0);
  SugarChip& sugar = Place<SugarChip>(0, 2, -1);
  sugar.chip->destroyable = c.destroyable;
  Ref<Object> handle = &sugar.object();
  Frames(1);

  // The sugar passes from the top cell to the middle one, whose relay gives it to the bottom one.
  // An exit in the middle must not collect it on the way, as it does not stop there.
  CellAt(0, 1).SetChip(sugar.chip.get());
  Seconds(3);
  EXPECT_EQ(collected(), c.collected);
  EXPECT_EQ(static_cast<bool>(handle), c.collected == 0);
  if (handle) {
    EXPECT_EQ(CellAt(0, 0).GetChip(), sugar.chip.get());
  }
  EXPECT_EQ(matching(), 0);
}

// The third case shows that destroyable set to false does not keep a sugar from being collected.
INSTANTIATE_TEST_SUITE_P(Cases, SugarArrivalTest,
                         ::testing::Values(ArrivalCase{"PassingAnExit", true, false, true, 0},
                                           ArrivalCase{"RestingOnAnExit", false, true, true, 1},
                                           ArrivalCase{"NotDestroyableByTemplate", true, true, false, 1},
                                           ArrivalCase{"NoExit", false, false, true, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SugarChipTest, ASugarHandedToAnExitGoesOnlyOnceItIsThere) {
  Build(1, 2);
  CellAt(0, 0).sugarDropCell = true;
  SugarChip& sugar = Place<SugarChip>(0, 1, -1);
  Frames(1);
  CellAt(0, 0).SetChip(sugar.chip.get());  // owned at once, still up in the other cell
  // Update is called by hand with no frame run, so the sugar already belongs to the exit but has
  // not moved there yet. Collecting on ownership alone would fail here.
  sugar.Update();
  EXPECT_EQ(collected(), 0);
  EXPECT_FALSE(sugar.chip->destroying);
}

TEST_F(SugarChipTest, ItHoldsItsCellThenFallsOffTheScreenTumblingAndGrowing) {
  engine::Random::Seed(3);
  Build(1, 1);
  CellAt(0, 0).sugarDropCell = true;
  SugarChip& sugar = Place<SugarChip>(0, 0, -1);
  // A child picture, to check that the move to the UI layer reaches the sugar's children as well
  // as the sugar.
  auto& glaze = Scene::Create("Glaze", &sugar.object()).Add<engine::SpriteRenderer>();
  sugar.chip->impulse = {50, 0};  // a blast pushed it right
  Ref<Object> handle = &sugar.object();
  Frames(1);
  EXPECT_EQ(collected(), 1);
  EXPECT_EQ(matching(), 1);

  // The cell is still held after ten frames in all (0.2 s) and free after twelve.
  Frames(9);
  EXPECT_EQ(CellAt(0, 0).GetChip(), sugar.chip.get());
  EXPECT_EQ(matching(), 1);
  Frames(2);
  EXPECT_EQ(CellAt(0, 0).GetChip(), nullptr);
  EXPECT_EQ(matching(), 0);
  // The chip's impulse has been cleared, yet the sugar goes on drifting right below: the fall has
  // taken the push over.
  EXPECT_EQ(sugar.chip->impulse, (Vec2{}));
  EXPECT_EQ(glaze.sortingLayerName, "UI");

  Frames(5);
  const engine::Transform& t = sugar.transform();
  EXPECT_GT(t.position().x, 1);
  EXPECT_GT(t.localScale.x, 1);
  EXPECT_NE(t.localRotation, 0);
  Seconds(5);
  EXPECT_FALSE(handle);
  EXPECT_EQ(collected(), 1);
}

// The cell is not an exit, so the sugar leaves through an ordinary crush and the count must stay
// at 0.
TEST_F(SugarChipTest, DestroyedElsewhereItIsNotCollected) {
  Build(1, 1);
  SugarChip& sugar = Place<SugarChip>(0, 0, -1);
  Ref<Object> handle = &sugar.object();
  Frames(1);
  sugar.chip->DestroyChip();
  Seconds(5);
  EXPECT_FALSE(handle);
  EXPECT_EQ(collected(), 0);
}

// Counts hits but does not give way, so the cell stays blocked however often the sugar tries to
// leave.
class Branch : public BlockInterface {
 public:
  int hits = 0;
  void BlockCrush(bool) override { ++hits; }
  bool CanBeCrushedByNearCell() override { return false; }
};

TEST_F(SugarChipTest, OnAnExitUnderABlockerItStaysAndIsNotCounted) {
  Build(1, 1);
  CellAt(0, 0).sugarDropCell = true;
  SugarChip& sugar = Place<SugarChip>(0, 0, -1);
  auto& branch = CellAt(0, 0).object().Add<Branch>();
  CellAt(0, 0).block = &branch;
  Frames(10);
  // The attempt to leave is spent on the blocker, so hits arrive while the sugar keeps its cell
  // and is not counted.
  EXPECT_GT(branch.hits, 0);
  EXPECT_EQ(collected(), 0);
  EXPECT_EQ(CellAt(0, 0).GetChip(), sugar.chip.get());
}

}  // namespace
}  // namespace pieces_test

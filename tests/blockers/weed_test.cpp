/*
 * Exercises weed as a blocker: it closes its cell, is cleared by a hit or a match next door, and
 * overgrows neighbours when swaps pass without a hit. The tests set eventCount and swapEvent by
 * hand; BlockCrush uses the first to reject repeated hits and records the second, and GrowthStep
 * turns the gap since that record into owed growth. A cleared weed keeps its cell closed and stays
 * in the registry until its clip is over, which matters wherever a test counts weeds.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/field_assistant.h"
#include "engine/scene.h"
#include "underlay_fixture.h"

namespace blockers_test {
namespace {

class WeedTest : public UnderlayTest {};

TEST_F(WeedTest, InitialiseClosesTheCellAndListsTheWeedOnce) {
  Board(1, 1);
  session->state.eventCount = 5;
  Weed& weed = PutWeed(0, 0);
  // PutWeed has already initialised it, so this is a second call; it must not list the weed twice.
  weed.Initialize();
  EXPECT_FALSE(CellAt(0, 0).gravity);
  EXPECT_EQ(weed.eventCountBorn, 5);
  EXPECT_EQ(Weed::all().size(), 1u);
}

struct HitCase {
  const char* name;
  int bornEvent;
  int eventCount;
  // Lifts the same-event rule, but does not reach a weed that is already breaking.
  bool force;
  bool destroying;
  bool counted;
};

class WeedHitTest : public WeedTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(WeedHitTest, CountsOncePerBoardEventUnlessForced) {
  const HitCase& c = GetParam();
  Board(1, 1);
  Weed& weed = PutWeed(0, 0);
  Frames(1);
  // Set after the first frame so that the case's values are the ones the hit sees.
  weed.eventCountBorn = c.bornEvent;
  weed.destroying = c.destroying;
  session->state.eventCount = c.eventCount;
  // Differs from the resting 0, so a 3 in lastWeedCrush() shows that the hit recorded this swap.
  session->state.swapEvent = 3;

  weed.BlockCrush(c.force);

  EXPECT_EQ(session->state.score, c.counted ? 30 : 0);
  EXPECT_EQ(Weed::lastWeedCrush(), c.counted ? 3 : 0);
  EXPECT_EQ(Played("WeedCrush"), c.counted ? 1 : 0);
  // A counted hit moves the stamp to its own event, which is what turns away a second unforced hit
  // in that event; a rejected hit leaves the stamp alone.
  EXPECT_EQ(weed.eventCountBorn, c.counted ? c.eventCount : c.bornEvent);
}

// Stamp 2 in event 2 is rejected unless forced; stamp 2 in event 3 counts; a breaking weed rejects
// even a forced hit in event 3.
INSTANTIATE_TEST_SUITE_P(Events, WeedHitTest,
                         ::testing::Values(HitCase{"SameEvent", 2, 2, false, false, false},
                                           HitCase{"SameEventForced", 2, 2, true, false, true},
                                           HitCase{"LaterEvent", 2, 3, false, false, true},
                                           HitCase{"WhileBreakingForced", 2, 3, true, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WeedTest, AMatchNextDoorClearsItAndOpensTheCellAfterTheClip) {
  Board(2, 1);
  Weed& weed = PutWeed(0, 0);
  Put(1, 0, 3);
  Frames(1);
  // The weed was placed in event 0 and would ignore an unforced hit there.
  session->state.eventCount = 1;

  FieldAssistant::BlockCrush(1, 0, true, false);  // the chip next door is destroyed
  EXPECT_TRUE(weed.destroying);
  Frames(1);
  EXPECT_FALSE(CellAt(0, 0).gravity) << "closed while its clip plays";
  EXPECT_EQ(CellAt(0, 0).block.get(), &weed);
  EXPECT_EQ(Weed::all().size(), 1u);

  // The wait is on the registry; by the time the weed has left it, the cell must be open again and
  // its block reference empty.
  ASSERT_TRUE(FramesUntil([&] { return Weed::all().empty(); }));
  EXPECT_TRUE(CellAt(0, 0).gravity);
  EXPECT_FALSE(CellAt(0, 0).block);
  EXPECT_EQ(Named("Weed_0x0"), 0);
}

enum class Neighbour { PlainChip, Empty, SugarChip, Blocker, Jelly, Border };

struct GrowCase {
  const char* name;
  Neighbour right;
  bool grows;
};

class WeedGrowthTest : public WeedTest, public ::testing::WithParamInterface<GrowCase> {};

// Unlike jelly, weed also takes an empty cell. It will not take one with a sugar chip, a blocker
// or jelly, nor cross a border.
TEST_P(WeedGrowthTest, OvergrowsChipsAndEmptyCellsOnly) {
  const GrowCase& c = GetParam();
  Board(2, 1);
  PutWeed(0, 0);
  // Stays null in the cases without a plain chip, which skips the checks on the swallowed chip at
  // the end.
  Chip* chip = nullptr;
  switch (c.right) {
    case Neighbour::PlainChip: chip = &Put(1, 0, 2); break;
    case Neighbour::Empty: break;
    case Neighbour::SugarChip: PutSugar(1, 0); break;
    case Neighbour::Blocker: PutBlock(1, 0); break;
    case Neighbour::Jelly: Put(1, 0, 2); PutJelly(1, 0); break;
    // The cell is left empty, which weed would otherwise overgrow, so the border alone must stop
    // it.
    case Neighbour::Border: CellAt(0, 0).SetBorder(Side::Right); CellAt(1, 0).SetBorder(Side::Left); break;
  }
  Frames(1);
  // A value other than the starting 0 shows that the new weed is stamped with the event it grew
  // in, so an unforced hit in that same event does not count.
  session->state.eventCount = 6;
  Weed::seed() = 2;

  Weed::Grow();

  EXPECT_EQ(Weed::all().size(), c.grows ? 2u : 1u);
  EXPECT_EQ(Weed::seed(), c.grows ? 1 : 2) << "owed growth without a cell waits";
  EXPECT_EQ(Played("WeedCreate"), c.grows ? 1 : 0);
  if (!c.grows) return;
  auto* grown = dynamic_cast<Weed*>(CellAt(1, 0).block.get());
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->object().name, "New_Weed");
  EXPECT_EQ(grown->object().transform.parent(), &CellAt(1, 0).object());
  EXPECT_EQ(grown->cell.get(), &CellAt(1, 0));
  EXPECT_EQ(grown->eventCountBorn, 6);
  EXPECT_FALSE(CellAt(1, 0).gravity);
  EXPECT_EQ(CellAt(1, 0).GetChip(), nullptr);
  // The field's own record of chips has to agree with the cell: -1 stands for no chip.
  EXPECT_EQ(Mirror(1, 0), -1);
  if (chip) {
    EXPECT_TRUE(chip->destroying);
    EXPECT_TRUE(chip->canHide) << "the swallowed chip shrinks away uncollected";
    // The index is the chip's colour, 2: being overgrown must not count towards that colour's
    // goal.
    EXPECT_EQ(session->state.countOfEachTargetCount[2], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Neighbours, WeedGrowthTest,
                         ::testing::Values(GrowCase{"PlainChip", Neighbour::PlainChip, true},
                                           GrowCase{"EmptyCell", Neighbour::Empty, true},
                                           GrowCase{"SugarChip", Neighbour::SugarChip, false},
                                           GrowCase{"Blocker", Neighbour::Blocker, false},
                                           GrowCase{"Jelly", Neighbour::Jelly, false},
                                           GrowCase{"AcrossABorder", Neighbour::Border, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Swap 1 against the record 0 owes one weed. The hit in swap 2 moves the record to 2, so that step
// owes none. Swap 4 then owes two: one grows at (2, 0), seed() keeps 1, and the next step places
// it at (3, 0).
TEST_F(WeedTest, EachSwapWithoutAHitOwesOneWeed) {
  Board(4, 1);
  Weed& first = PutWeed(0, 0);
  Frames(1);
  Weed::ResetGrowth(0);

  session->state.swapEvent = 1;
  Weed::GrowthStep();
  EXPECT_EQ(Weed::all().size(), 2u);
  EXPECT_EQ(Weed::lastWeedCrush(), 1);

  session->state.swapEvent = 2;  // this swap hits a weed
  session->state.eventCount = 1;
  first.BlockCrush(false);
  Weed::GrowthStep();
  // The hit weed is still among these two: no frame has run since the hit, so its clip cannot have
  // finished. The later totals include it as well.
  EXPECT_EQ(Weed::all().size(), 2u) << "a swap that hit weed owes nothing";

  session->state.swapEvent = 4;  // two swaps without a hit; one cell to overgrow
  Weed::GrowthStep();
  EXPECT_EQ(Weed::all().size(), 3u);
  EXPECT_EQ(Weed::seed(), 1);
  Weed::GrowthStep();  // the owed one, next to the new weed
  EXPECT_EQ(Weed::all().size(), 4u);
  EXPECT_EQ(Weed::seed(), 0);
}

}  // namespace
}  // namespace blockers_test

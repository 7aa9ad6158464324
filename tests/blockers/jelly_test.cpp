/*
 * Exercises how jelly breaks and spreads, through the calls FieldAssistant::JellyCrush,
 * Jelly::Grow and Jelly::GrowthStep. The tests place jelly by hand, run a frame so that its
 * first-frame work is over, then write eventCount and swapEvent straight into the session in place
 * of real moves. A crush is judged against the board event and records the swap it belongs to;
 * GrowthStep later compares that record with the current swap to work out how much growth is owed.
 * The registry, the owed count in seed() and lastJellyCrush() are static, so jellies share them,
 * and the fixture's TearDown sets the two counters back to 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/field_assistant.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "services/animation_components.h"
#include "underlay_fixture.h"

namespace blockers_test {
namespace {

using engine::Scene;

class JellyTest : public UnderlayTest {};

struct CrushCase {
  const char* name;
  int bornEvent;   // the jelly's last counted crush
  int eventCount;  // the board's event at the crush
  // Set on the jelly before the crush: one that is already breaking takes no further hit, even in
  // a later event.
  bool destroying;
  bool counted;
};

class JellyCrushTest : public JellyTest, public ::testing::WithParamInterface<CrushCase> {};

TEST_P(JellyCrushTest, CountsOncePerBoardEvent) {
  const CrushCase& c = GetParam();
  Board(2, 1);
  Jelly& jelly = PutJelly(0, 0);
  Frames(1);
  // Written after the first frame, so nothing that frame does to the jelly can replace the values
  // of the case.
  jelly.eventCountBorn = c.bornEvent;
  jelly.destroying = c.destroying;
  session->state.eventCount = c.eventCount;
  // A marker that differs from the resting value 0, so a 7 in lastJellyCrush() can only have been
  // copied from this swap by a counted crush.
  session->state.swapEvent = 7;

  FieldAssistant::JellyCrush(0, 0);

  EXPECT_EQ(Played("JellyCrush"), c.counted ? 1 : 0);
  EXPECT_EQ(Jelly::lastJellyCrush(), c.counted ? 7 : 0);
  EXPECT_EQ(Named("JellySplash"), c.counted ? 1 : 0);
  // True afterwards for two reasons: this crush set it, or the case began with it set. An
  // uncounted crush must leave a whole jelly whole.
  EXPECT_EQ(jelly.destroying, c.counted || c.destroying);
}

// A jelly last counted in event 0 ignores a crush in event 0 and takes one in event 1; with 3 and
// 3 it is again the same event and nothing happens.
INSTANTIATE_TEST_SUITE_P(Events, JellyCrushTest,
                         ::testing::Values(CrushCase{"InTheEventItWasMadeIn", 0, 0, false, false},
                                           CrushCase{"InALaterEvent", 0, 1, false, true},
                                           CrushCase{"AgainInTheSameEvent", 3, 3, false, false},
                                           CrushCase{"WhileBreaking", 0, 1, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(JellyTest, BreaksAfterItsClipAndLeavesTheRegistryAndTheCell) {
  Board(2, 1);
  Jelly& jelly = PutJelly(0, 0);
  PutJelly(1, 0);
  Frames(1);
  ASSERT_EQ(Jelly::all().size(), 2u);
  EXPECT_EQ(jelly.cell.get(), &CellAt(0, 0)) << "the cell among its parents";

  session->state.eventCount = 1;
  FieldAssistant::JellyCrush(0, 0);
  // The event moves on so that the same-event rule cannot be what rejects the second crush; the
  // breaking state has to do it, and the single sound checked below proves it.
  session->state.eventCount = 2;
  FieldAssistant::JellyCrush(0, 0);  // breaking already
  Frames(1);
  EXPECT_EQ(Jelly::all().size(), 2u) << "counts until its clip has finished";
  EXPECT_EQ(Jelly::GoalValue(&CellAt(0, 0)), 100);

  // Breaking takes some frames, so the wait is on the cell's reference. Once that is empty, the
  // registry entry, the object and the goal value must be gone too.
  ASSERT_TRUE(FramesUntil([&] { return !CellAt(0, 0).jelly; }));
  EXPECT_EQ(Jelly::all().size(), 1u);
  EXPECT_EQ(Named("Jelly_0x0"), 0);
  EXPECT_EQ(Played("JellyCrush"), 1);
  EXPECT_EQ(Jelly::GoalValue(&CellAt(0, 0)), 0);
  EXPECT_EQ(Jelly::GoalValue(&CellAt(1, 0)), 100);
  // A null cell is a valid argument and is worth 0.
  EXPECT_EQ(Jelly::GoalValue(nullptr), 0);
}

// The test seeds no random generator, so it checks the ranges of speed and offset and not exact
// values.
TEST_F(JellyTest, FirstFrameScattersTheIdleWobble) {
  Board(1, 1);
  Jelly& jelly = PutJelly(0, 0);
  Frames(1);
  AnimationSpeed* idle = jelly.object().GetInChildren<AnimationSpeed>();
  ASSERT_NE(idle, nullptr);
  EXPECT_GE(idle->speed, 0.4f);
  EXPECT_LE(idle->speed, 0.8f);
  EXPECT_GE(idle->offset, 0.f);
  EXPECT_LE(idle->offset, 1.f);
}

// What stands in the one neighbour of a jelly decides whether owed jelly grows there.
enum class Neighbour { PlainChip, SugarChip, Blocker, Jelly, Empty, Border };

struct GrowCase {
  const char* name;
  Neighbour right;
  bool grows;
};

class JellyGrowthTest : public JellyTest, public ::testing::WithParamInterface<GrowCase> {};

// The jelly at (0, 0) is the one source and (1, 0) its one neighbour on a 2 x 1 board, so what
// stands at (1, 0) alone decides the result.
TEST_P(JellyGrowthTest, GrowsOnlyOverAPlainChip) {
  const GrowCase& c = GetParam();
  Board(2, 1);
  PutJelly(0, 0);
  switch (c.right) {
    case Neighbour::PlainChip: Put(1, 0, 2); break;
    case Neighbour::SugarChip: PutSugar(1, 0); break;
    case Neighbour::Blocker: Put(1, 0, 2); PutBlock(1, 0); break;
    case Neighbour::Jelly: Put(1, 0, 2); PutJelly(1, 0); break;
    case Neighbour::Empty: break;
    // The border is set on both cells, once from each side. The chip is the same as in the plain
    // case, so the border is the only difference.
    case Neighbour::Border: Put(1, 0, 2); CellAt(0, 0).SetBorder(Side::Right); CellAt(1, 0).SetBorder(Side::Left); break;
  }
  Frames(1);
  // Counted after the neighbour is set up, because the Jelly case already starts with two: there 2
  // must stay 2, while the plain chip takes 1 to 2.
  const size_t before = Jelly::all().size();
  // Two are owed so that one successful call leaves 1, which shows that Grow pays off a single
  // jelly per call.
  Jelly::seed() = 2;

  Jelly::Grow();

  EXPECT_EQ(Jelly::all().size(), before + (c.grows ? 1 : 0));
  EXPECT_EQ(Jelly::seed(), c.grows ? 1 : 2) << "owed growth without a cell waits";
  EXPECT_EQ(Played("WeedCreate"), c.grows ? 1 : 0);
  if (!c.grows) return;
  Jelly* grown = CellAt(1, 0).jelly.get();
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->object().name, "Jelly_1x0");
  EXPECT_EQ(grown->object().transform.parent(), &CellAt(1, 0).object());
  EXPECT_EQ(grown->cell.get(), &CellAt(1, 0));
  EXPECT_NE(CellAt(1, 0).GetChip(), nullptr) << "the chip stays on its jelly";
}

INSTANTIATE_TEST_SUITE_P(Neighbours, JellyGrowthTest,
                         ::testing::Values(GrowCase{"PlainChip", Neighbour::PlainChip, true},
                                           GrowCase{"SugarChip", Neighbour::SugarChip, false},
                                           GrowCase{"Blocker", Neighbour::Blocker, false},
                                           GrowCase{"JellyAlready", Neighbour::Jelly, false},
                                           GrowCase{"EmptyCell", Neighbour::Empty, false},
                                           GrowCase{"AcrossABorder", Neighbour::Border, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The jelly grows in event 4 and is crushed in event 4, and the crush still counts. Growth
// therefore must not stamp the current event on it, unlike grown weed, which does carry the event
// it grew in.
TEST_F(JellyTest, GrownJellyIsListedOnceAndCanBeCrushedAtOnce) {
  Board(2, 1);
  PutJelly(0, 0);
  Put(1, 0, 1);
  Frames(1);
  session->state.eventCount = 4;
  Jelly::seed() = 1;
  Jelly::Grow();
  Frames(1);  // its first frame
  EXPECT_EQ(Jelly::all().size(), 2u);
  FieldAssistant::JellyCrush(1, 0);
  EXPECT_TRUE(CellAt(1, 0).jelly->destroying);
}

// At three chances in four, 400 trials give about 300 for the centre, with a standard deviation
// near 9. The bounds of 260 and 340 leave room for chance yet rule out an even choice, which would
// give about 200.
TEST_F(JellyTest, CellsBesideMoreJellyAreLikelierToGetIt) {
  // (1, 1) touches three jellies, (2, 2) one: three chances in four for (1, 1).
  Board(3, 3);
  PutJelly(0, 1);
  PutJelly(1, 0);
  PutJelly(1, 2);
  Put(1, 1, 0);
  Put(2, 2, 1);
  Frames(1);
  constexpr int kTrials = 400;
  int centre = 0;
  for (int i = 0; i < kTrials; ++i) {
    // A different but fixed seed per trial varies the draws and keeps the whole run repeatable.
    engine::Random::Seed(static_cast<uint64_t>(i) + 1);
    Jelly::seed() = 1;
    Jelly::Grow();
    // (2, 2) is just the fallback here, so the assertion on got.jelly is what catches a trial in
    // which nothing grew.
    Cell& got = CellAt(1, 1).jelly ? CellAt(1, 1) : CellAt(2, 2);
    ASSERT_TRUE(got.jelly);
    centre += &got == &CellAt(1, 1) ? 1 : 0;
    // The new jelly is removed, and a frame run, before the next trial. Otherwise its cell would
    // be taken and the jelly would count as one more neighbour in later draws.
    Scene::Destroy(&got.jelly->object());
    Frames(1);
  }
  EXPECT_GT(centre, kTrials * 65 / 100);
  EXPECT_LT(centre, kTrials * 85 / 100);
}

// The debt is the distance from the last recorded swap to the current one. From 0 to 1 owes one;
// the break in swap 2 moves the record to 2, so nothing is owed; from 2 to 4 owes two.
TEST_F(JellyTest, EachSwapWithoutABreakOwesOneJelly) {
  Board(4, 1);
  PutJelly(0, 0);
  for (int x = 1; x < 4; ++x) Put(x, 0, x);
  Frames(1);
  Jelly::ResetGrowth(0);

  session->state.swapEvent = 1;  // a swap that broke no jelly
  Jelly::GrowthStep();
  EXPECT_TRUE(CellAt(1, 0).jelly);
  EXPECT_EQ(Jelly::seed(), 0);
  EXPECT_EQ(Jelly::lastJellyCrush(), 1);

  session->state.swapEvent = 2;  // this swap breaks a jelly
  // Without a new board event the crush would fall in the event the jelly was made in, would not
  // count, and swap 2 would owe a jelly after all.
  session->state.eventCount = 1;
  FieldAssistant::JellyCrush(0, 0);
  Jelly::GrowthStep();
  EXPECT_FALSE(CellAt(2, 0).jelly) << "a swap that broke jelly owes nothing";

  session->state.swapEvent = 4;  // two swaps without a break; one cell to grow into
  Jelly::GrowthStep();
  EXPECT_TRUE(CellAt(2, 0).jelly);
  EXPECT_FALSE(CellAt(3, 0).jelly);
  EXPECT_EQ(Jelly::seed(), 1);
  // No swap has passed since the last step, so this growth comes purely from the 1 left in seed().
  // The cell at (3, 0) became reachable only when (2, 0) got its jelly.
  Jelly::GrowthStep();  // the owed one, next to the new jelly
  EXPECT_TRUE(CellAt(3, 0).jelly);
  EXPECT_EQ(Jelly::seed(), 0);
}

}  // namespace
}  // namespace blockers_test

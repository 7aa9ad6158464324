/*
 * Runs small boards frame by frame to check how chips fall, slide diagonally, come out of
 * generators and pass through teleports. A test builds the cells, adds generators, blockers or
 * borders, has the shadow map recomputed where sliding depends on it, places chips and then steps
 * frames. Ownership moves to the next cell before the chip has travelled there, so tests look at
 * the owning cell and at the chip's arrival separately. The session's state can hold all of this
 * movement, and a per-frame budget bounds runaway hand-overs. Parameterised tables cover the
 * directions and the conditions that hold movement.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "board/block_interface.h"
#include "board/chip_generator.h"
#include "board/game_utils.h"
#include "board/gravity_register.h"
#include "board/gravity_steps.h"
#include "board_fixture.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "pieces/pieces_register.h"
#include "services/content_assistant.h"

namespace board_test {
namespace {

using engine::Scene;
using engine::Vec2;

// Ignores crushing and cannot be crushed from a neighbouring cell, so it stands until the test
// takes it away.
class StandingBlock : public BlockInterface {
 public:
  void BlockCrush(bool) override {}
  bool CanBeCrushedByNearCell() override { return false; }
};

// Cells one unit apart (see BoardTest) and a catalogue with the game's plain chips, so the
// generators make real pieces.
class GravityTest : public BoardTest {
 public:
  // For the case tables.
  using BoardTest::CellAt;
  using BoardTest::Put;

 protected:
  void SetUp() override {
    BoardTest::SetUp();
    RegisterGravity();
    RegisterPieces();  // the board's chips are made from the piece templates
    engine::Object& catalogue = Scene::Create("Catalogue");
    // The catalogue stays inactive until its items are in, so the component goes active with a
    // complete list.
    catalogue.SetActive(false);
    ContentAssistant& content = catalogue.Add<ContentAssistant>();
    if (withChipTemplates)
      for (const std::string& colour : Chip::chipTypes) content.items.push_back({engine::TemplateRef{"SimpleChip" + colour}, "board"});
    catalogue.SetActive(true);
  }

  // SetUp reads this, so a derived fixture has to change it before calling the base SetUp.
  bool withChipTemplates = true;

 public:
  // Changes the cells that exist at the time of the call, so it has to come after Build.
  void Direction(Side d) {
    for (const auto& entry : Cell::all()) entry.second->cellGravity->gravityDirection = d;
  }
  // The generator sits on the cell's own object. Where the shadow map matters, call Reshading
  // after adding it, because the map is worked out from the generators present.
  ChipGenerator& Generator(int x, int y) { return CellAt(x, y).object().Add<ChipGenerator>(); }
  // A blocker in the cell; the ones that stand in it close the cell to gravity too.
  void Block(int x, int y, bool closes = true) {
    // The block's object is made a child of the cell's. Passing closes = false leaves gravity
    // open, so a test can show that the blocker alone is enough to hold a chip.
    Cell& s = CellAt(x, y);
    s.block = &Scene::Create("Block", &s.object()).Add<StandingBlock>();
    if (closes) s.SetGravity(false);
  }
  void Unblock(int x, int y) {
    Cell& s = CellAt(x, y);
    Scene::Destroy(s.block.get());
    // Destroy only marks the block for removal; flushing makes it really gone before the cell is
    // opened to gravity again.
    Scene::FlushRemovals();
    s.SetGravity(true);
  }
  void Border(int x, int y, Side side) {
    Cell& s = CellAt(x, y);
    // A border is recorded in both cells, as the mirrored side in the neighbour. At the board's
    // edge there is no neighbour, and this one is null. The cells must already be linked for the
    // lookup to work.
    Cell* other = s[side];
    s.SetBorder(side);
    if (other) other->SetBorder(GameUtils::MirrorSide(side));
  }
  // Frames until every chip has rested for longer than a generator's delay, at most `limit`.
  void Settle(int limit = 600) {
    for (int still = 0, n = 0; still < 20 && n < limit; ++n) {
      Frames(1);
      // One busy frame sets the count back to zero, so 20 quiet frames in a row are needed.
      // Reaching the limit is not reported here; the caller's own checks then show the unfinished
      // state.
      still = session->state.CanIAnimate() ? still + 1 : 0;
    }
  }
  Chip* ChipAt(int x, int y) { return CellAt(x, y).GetChip(); }
  // Rows from the top: 'S' for a shadowed cell, '.' for a fed one.
  std::string Shadows(int w, int h) {
    // Reads like a picture of the board: "../S./S." on a 2 x 3 board means that the lower two
    // cells of column 0 are in shadow.
    std::string out;
    for (int y = h - 1; y >= 0; --y) {
      for (int x = 0; x < w; ++x) out += CellAt(x, y).GetShadow() ? 'S' : '.';
      if (y > 0) out += '/';
    }
    return out;
  }
  // Rows from the top: '#' for a cell that owns a chip.
  std::string Owned(int w, int h) {
    // A chip counts for a cell as soon as the cell owns it, even while it is still travelling
    // there.
    std::string out;
    for (int y = h - 1; y >= 0; --y) {
      for (int x = 0; x < w; ++x) out += ChipAt(x, y) ? '#' : '.';
      if (y > 0) out += '/';
    }
    return out;
  }
  // Also counts chips that no cell owns, which is how a leftover piece would be noticed.
  static size_t ChipsInScene() { return Scene::FindAll<Chip>().size(); }
};

// ---- falling ----

struct FallCase {
  // The chip starts at one edge of a 3 x 3 board and must end at the opposite edge, two cells
  // along the given direction.
  Side direction;
  int fromX, fromY, toX, toY;
};
void PrintTo(const FallCase& c, std::ostream* os) { *os << "direction " << static_cast<int>(c.direction); }


class GravityFallTest : public GravityTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(GravityFallTest, ChipFallsInItsCellsDirectionWithoutStoppingOnTheWay) {
  const FallCase c = GetParam();
  Build(3, 3);
  Direction(c.direction);
  Chip& chip = Put(c.fromX, c.fromY);
  // Counts the messages the chip gets when it comes to rest; a stop in the middle cell would make
  // it two.
  auto& rests = chip.object().Add<MessageCounter>();
  Settle();
  EXPECT_EQ(ChipAt(c.toX, c.toY), &chip);
  EXPECT_TRUE(chip.InPlace());
  // The mirror holds the chip's id for an occupied cell and -1 for an empty one, so both ends of
  // the move are checked.
  EXPECT_EQ(Mirror(c.toX, c.toY), chip.id);
  EXPECT_EQ(Mirror(c.fromX, c.fromY), -1);
  EXPECT_EQ(rests.hits, 1) << "handed on at the middle cell on arrival, it comes to rest only at the end";
}

INSTANTIATE_TEST_SUITE_P(FourDirections, GravityFallTest,
                         ::testing::Values(FallCase{Side::Bottom, 1, 2, 1, 0}, FallCase{Side::Top, 1, 0, 1, 2},
                                           FallCase{Side::Left, 2, 1, 0, 1}, FallCase{Side::Right, 0, 1, 2, 1}));

// One reason for gravity to stand still. The release has to undo exactly what the hold did, since
// the test then expects the chip to fall.
struct HoldCase {
  const char* name;
  std::function<void(GravityTest&, SessionAssistant&)> hold;
  std::function<void(GravityTest&, SessionAssistant&)> release;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }


class GravityHoldTest : public GravityTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(GravityHoldTest, NothingFallsWhileHeldAndTheChipFallsOnceReleased) {
  const HoldCase& c = GetParam();
  Build(1, 2);
  Chip& chip = Put(0, 1);
  c.hold(*this, *session);
  Frames(30);
  // Asks the cell for a gravity step directly as well, so the hold must stop a requested step and
  // not just the regular ones of the 30 frames.
  CellAt(0, 1).object().Send("GravityReaction");
  EXPECT_EQ(ChipAt(0, 1), &chip);
  EXPECT_EQ(ChipAt(0, 0), nullptr);
  c.release(*this, *session);
  Settle();
  EXPECT_EQ(ChipAt(0, 0), &chip);
}

// The first three rows hold the whole board through the session's state; the last three act on a
// single cell or chip. The row names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Holds, GravityHoldTest,
    ::testing::Values(
        HoldCase{"SwapAnimation", [](GravityTest&, SessionAssistant& s) { s.state.animate = 1; },
                 [](GravityTest&, SessionAssistant& s) { s.state.animate = 0; }},
        HoldCase{"MatchResolution", [](GravityTest&, SessionAssistant& s) { s.state.SetMatching(1); },
                 [](GravityTest&, SessionAssistant& s) { s.state.SetMatching(0); }},
        HoldCase{"NotPlaying", [](GravityTest&, SessionAssistant& s) { s.state.isPlaying = false; },
                 [](GravityTest&, SessionAssistant& s) { s.state.isPlaying = true; }},
        HoldCase{"DriverSwitchedOff", [](GravityTest& board, SessionAssistant&) { board.CellAt(0, 1).cellGravity->SetEnabled(false); },
                 [](GravityTest& board, SessionAssistant&) { board.CellAt(0, 1).cellGravity->SetEnabled(true); }},
        HoldCase{"ChipThatCannotMove", [](GravityTest& board, SessionAssistant&) { board.CellAt(0, 1).GetChip()->canMove = false; },
                 [](GravityTest& board, SessionAssistant&) { board.CellAt(0, 1).GetChip()->canMove = true; }},
        HoldCase{"CellBelowClosed", [](GravityTest& board, SessionAssistant&) { board.CellAt(0, 0).SetGravity(false); },
                 [](GravityTest& board, SessionAssistant&) { board.CellAt(0, 0).SetGravity(true); }}),
    [](const ::testing::TestParamInfo<HoldCase>& row) { return std::string(row.param.name); });

TEST_F(GravityTest, BorderBelowACellStopsTheFall) {
  Build(1, 2);
  // Both cells stay open to gravity here, so the border between them is what stops the chip.
  Border(0, 1, Side::Bottom);
  Chip& chip = Put(0, 1);
  Frames(30);
  EXPECT_EQ(ChipAt(0, 1), &chip);
  EXPECT_EQ(ChipAt(0, 0), nullptr);
}

TEST_F(GravityTest, ChipOnItsWayIsNotHandedOnBeforeItArrives) {
  Build(1, 3);
  Chip& chip = NewChip(0, Vec2{0, 5});  // far above the top cell
  CellAt(0, 2).SetChip(&chip);
  // Leaves the loop in the frame in which the top cell gives the chip up, so the height read next
  // is the height at the hand-over. The top cell's centre is at y = 2.
  for (int frame = 0; frame < 200 && ChipAt(0, 2) == &chip; ++frame) Frames(1);
  EXPECT_LE(chip.transform().position().y, 2 + 1e-4) << "handed on when it reached the top cell, not before";
  Settle();
  EXPECT_EQ(ChipAt(0, 0), &chip);
}

// ---- sliding ----

// Column 1 holds two chips and is fed by a generator; the cell left of its bottom chip is
// empty, and in shadow unless a second generator feeds column 0.
struct BorderAt {
  // A cell and the side of it to close; Border adds the matching side to the neighbour.
  int x, y;
  Side side;
};
// With column 1 full, the upper chip at (1, 1) has one way to move, diagonally to (0, 0).
struct SlideCase {
  const char* name;
  bool feedLeftColumn;
  std::vector<BorderAt> borders;
  bool slides;
};
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }


class GravitySlideTest : public GravityTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(GravitySlideTest, UpperChipSlidesIntoTheEmptyShadowedCellBelowItsNeighbour) {
  const SlideCase& c = GetParam();
  Build(2, 2);
  for (const BorderAt& b : c.borders) Border(b.x, b.y, b.side);
  Generator(1, 1);
  if (c.feedLeftColumn) Generator(0, 1);
  // Has to follow the generators: the one over column 0 decides whether (0, 0) is fed, and a fed
  // cell is left for its own stream to fill.
  CellGravity::Reshading();
  EXPECT_EQ(CellAt(0, 0).GetShadow(), !c.feedLeftColumn);
  Put(1, 0);
  Chip& upper = Put(1, 1);
  // One frame is enough, because ownership changes when the slide starts, not when the chip
  // arrives.
  Frames(1);
  EXPECT_EQ(ChipAt(0, 0) == &upper, c.slides);
  EXPECT_EQ(ChipAt(1, 1) == &upper, !c.slides);
}

// The way from (1, 1) to (0, 0) has two routes: down and then left across the target's right side,
// or left and then down across its top. One border leaves the other route open. Right and top
// together close both, and so does a wall on the right of (0, 0) and (0, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, GravitySlideTest,
    ::testing::Values(SlideCase{"IntoShadow", false, {}, true}, SlideCase{"NotIntoAFedCell", true, {}, false},
                      SlideCase{"RoundABorderBesideTheTarget", false, {{0, 0, Side::Right}}, true},
                      SlideCase{"RoundABorderAboveTheTarget", false, {{0, 0, Side::Top}}, true},
                      SlideCase{"NotThroughBordersOnBothSidesOfTheTarget", false, {{0, 0, Side::Right}, {0, 0, Side::Top}}, false},
                      SlideCase{"NotAcrossAWallBetweenTheColumns", false, {{0, 0, Side::Right}, {0, 1, Side::Right}}, false}),
    [](const ::testing::TestParamInfo<SlideCase>& row) { return std::string(row.param.name); });

TEST_F(GravityTest, WithBothDiagonalsOpenTheChipGoesEitherWay) {
  std::set<int> sides;
  for (uint64_t seed = 1; seed <= 40 && sides.size() < 2; ++seed) {
    // Each seed gets a fresh world, so chips and cells from the previous run cannot affect the
    // choice. The seed is set after SetUp, so that setting up cannot use up random draws.
    engine::Runtime::Shutdown();
    SetUp();
    engine::Random::Seed(seed);
    Build(3, 2);
    Generator(1, 1);
    CellGravity::Reshading();
    Put(1, 0);
    Chip& upper = Put(1, 1);
    Frames(1);
    Chip* left = ChipAt(0, 0);
    Chip* right = ChipAt(2, 0);
    // Comparing the two results with != is an exclusive or: the chip must be in exactly one of the
    // two lower corners.
    ASSERT_TRUE((left == &upper) != (right == &upper)) << "seed " << seed;
    EXPECT_TRUE(left == nullptr || right == nullptr) << "the chip is in one cell only";
    sides.insert(left == &upper ? -1 : 1);
  }
  EXPECT_EQ(sides.size(), 2u);
}

TEST_F(GravityTest, CellsUnderABlockerFillBySlidingAndByFallingOnceItBreaks) {
  Build(2, 3);
  Generator(0, 2);
  Generator(1, 2);
  Block(0, 1);
  CellGravity::Reshading();
  // The blocker cuts the stream in column 0, so the blocked cell and the one under it are in
  // shadow, while the cell above stays fed.
  EXPECT_EQ(Shadows(2, 3), "../S./S.");
  Chip& top = Put(0, 2);
  Settle();
  EXPECT_EQ(Owned(2, 3), "##/.#/##") << "the blocked cell holds nothing, the one below it was filled from the side";
  EXPECT_EQ(ChipAt(0, 2), &top);

  Unblock(0, 1);
  // The map was worked out with the blocker in place, so it is recomputed to let column 0 count as
  // fed down to the bottom.
  CellGravity::Reshading();
  EXPECT_EQ(Shadows(2, 3), "../../..");
  Settle();
  EXPECT_EQ(Owned(2, 3), "##/##/##");
  EXPECT_EQ(ChipAt(0, 1), &top) << "the freed cell is filled from above";
}

// ---- the shadow map ----

struct ShadeCase {
  // The layout runs while the cells are still unlinked, because the teleport numbers it sets are
  // turned into target cells by Cell::Initialize.
  const char* name;
  std::function<void(GravityTest&)> layout;  // on a 3 x 3 board, before linking
  const char* shadows;                        // rows from the top
};
void PrintTo(const ShadeCase& c, std::ostream* os) { *os << c.name; }


class ShadowMapTest : public GravityTest, public ::testing::WithParamInterface<ShadeCase> {};

TEST_P(ShadowMapTest, ShadowMapFollowsTheGeneratorsStreams) {
  const ShadeCase& c = GetParam();
  Build(3, 3, false);
  c.layout(*this);
  Cell::Initialize();
  Generator(0, 2);
  CellGravity::Reshading();
  // A blocked cell is itself in shadow, as in BelowABlocker, but the generator's own cell counts
  // as fed even with a blocker on it, as GeneratorUnderABlocker shows.
  EXPECT_EQ(Shadows(3, 3), c.shadows);
}

// Teleport numbers on a 3-row board: the top row is 1..3, the bottom row 37..39.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ShadowMapTest,
    ::testing::Values(
        ShadeCase{"OneStream", [](GravityTest&) {}, ".SS/.SS/.SS"},
        ShadeCase{"BelowABlocker", [](GravityTest& board) { board.Block(0, 1); }, ".SS/SSS/SSS"},
        ShadeCase{"GeneratorUnderABlocker", [](GravityTest& board) { board.Block(0, 2); }, ".SS/SSS/SSS"},
        ShadeCase{"AcrossATeleport", [](GravityTest& board) { board.CellAt(0, 0).cellTeleport->targetID = 3; }, ".S./.S./.S."},
        ShadeCase{"TeleportStreamUpToABlocker",
                  [](GravityTest& board) {
                    // The stream goes down column 0, jumps to (2, 2) and stops at the blocker, so
                    // of column 2 only the top cell is fed.
                    board.CellAt(0, 0).cellTeleport->targetID = 3;
                    board.Block(2, 1);
                  },
                  ".S./.SS/.SS"},
        ShadeCase{"TeleportCycle",
                  [](GravityTest& board) {
                    // The stream comes back to the generator's cell, so tracing it has to stop at
                    // cells it has already fed. Column 1 is never on its way.
                    board.CellAt(0, 0).cellTeleport->targetID = 3;   // to (2, 2)
                    board.CellAt(2, 0).cellTeleport->targetID = 1;   // back to (0, 2)
                  },
                  ".S./.S./.S."},
        ShadeCase{"GravityCycle",
                  [](GravityTest& board) {
                    // Leads the stream right along the bottom, up column 1 and left into the
                    // generator's cell again: a loop made of gravity alone that feeds six cells
                    // and leaves column 2 in shadow.
                    board.CellAt(0, 0).cellGravity->gravityDirection = Side::Right;
                    board.CellAt(1, 0).cellGravity->gravityDirection = Side::Top;
                    board.CellAt(1, 1).cellGravity->gravityDirection = Side::Top;
                    board.CellAt(1, 2).cellGravity->gravityDirection = Side::Left;
                  },
                  "..S/..S/..S"}),
    [](const ::testing::TestParamInfo<ShadeCase>& row) { return std::string(row.param.name); });

// ---- generators ----

struct EntryCase {
  // The offset is 0.4 of a unit opposite to the pull: with gravity to the left, the chip starts at
  // x = 0.4 and moves left into the cell at the origin.
  Side direction;
  Vec2 offset;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << "direction " << static_cast<int>(c.direction); }


class GeneratorEntryTest : public GravityTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(GeneratorEntryTest, NewChipAppearsOutsideTheCellAgainstItsGravityAndFallsIn) {
  const EntryCase& c = GetParam();
  Build(1, 1);
  Direction(c.direction);
  Generator(0, 0);
  // A single frame catches the chip where it was made, already owned by the cell and set moving,
  // but not yet displaced.
  Frames(1);
  Chip* made = ChipAt(0, 0);
  ASSERT_NE(made, nullptr);
  Vec2 at = made->transform().position();
  EXPECT_NEAR(at.x, c.offset.x, 1e-5);
  EXPECT_NEAR(at.y, c.offset.y, 1e-5);
  EXPECT_TRUE(made->move);
  EXPECT_FLOAT_EQ(made->velocity, 1);
  Settle();
  EXPECT_TRUE(made->InPlace());
  EXPECT_EQ(ChipsInScene(), 1u);
}

INSTANTIATE_TEST_SUITE_P(FourDirections, GeneratorEntryTest,
                         ::testing::Values(EntryCase{Side::Bottom, {0, 0.4f}}, EntryCase{Side::Top, {0, -0.4f}},
                                           EntryCase{Side::Left, {0.4f, 0}}, EntryCase{Side::Right, {-0.4f, 0}}));

TEST_F(GravityTest, GeneratorMakesOneChipAtATimeNoSoonerThanItsDelay) {
  Build(1, 1);
  ChipGenerator& generator = Generator(0, 0);
  std::vector<double> made;
  for (int frame = 0; frame < 60; ++frame) {
    size_t before = ChipsInScene();
    Frames(1);
    size_t after = ChipsInScene();
    ASSERT_LE(after, before + 1) << "frame " << frame;
    if (after > before) made.push_back(engine::Time::time());
    // Take the chip away at once, so only the delay holds the next one back.
    if (Chip* c = ChipAt(0, 0)) {
      Scene::Destroy(&c->object());
      // Without the flush the destroyed chip could still be in the next frame's first count and
      // gone from its second, hiding a newly made one.
      Scene::FlushRemovals();
    }
  }
  ASSERT_GE(made.size(), 3u);
  for (size_t i = 1; i < made.size(); ++i) {
    EXPECT_GE(made[i] - made[i - 1], generator.delay - 1e-4) << i;
    // A generator can act only when a frame runs, so a chip may come up to one frame later than
    // the delay, but not earlier.
    EXPECT_LT(made[i] - made[i - 1], generator.delay + kDt + 1e-4) << i;
  }
}

TEST_F(GravityTest, ColumnUnderAGeneratorFillsUpAndStops) {
  Build(1, 4);
  Generator(0, 3);
  Settle();
  // A further half second or so gives the generator time to make a fifth chip, which must not
  // happen while its cell is taken.
  Frames(30);
  EXPECT_EQ(Owned(1, 4), "#/#/#/#");
  EXPECT_EQ(ChipsInScene(), 4u);
}

// Has no release, unlike HoldCase: the test asks only that nothing is made while the condition
// lasts.
struct GeneratorHoldCase {
  const char* name;
  std::function<void(GravityTest&, SessionAssistant&)> hold;
};
void PrintTo(const GeneratorHoldCase& c, std::ostream* os) { *os << c.name; }


class GeneratorHoldTest : public GravityTest, public ::testing::WithParamInterface<GeneratorHoldCase> {};

TEST_P(GeneratorHoldTest, GeneratorMakesNothing) {
  Build(1, 1);
  Generator(0, 0);
  GetParam().hold(*this, *session);
  Frames(20);
  EXPECT_EQ(ChipsInScene(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, GeneratorHoldTest,
    ::testing::Values(GeneratorHoldCase{"MatchResolution", [](GravityTest&, SessionAssistant& s) { s.state.SetMatching(1); }},
                      GeneratorHoldCase{"SwapAnimation", [](GravityTest&, SessionAssistant& s) { s.state.animate = 1; }},
                      GeneratorHoldCase{"SessionControllerStopped",
                                        [](GravityTest&, SessionAssistant& s) { s.SetEnabled(false); }},
                      GeneratorHoldCase{"BlockerOnTheCell", [](GravityTest& board, SessionAssistant&) { board.Block(0, 0); }}),
    [](const ::testing::TestParamInfo<GeneratorHoldCase>& row) { return std::string(row.param.name); });

TEST_F(GravityTest, GeneratorOfACellWithoutAHolderStopsWithOneLine) {
  Build(1, 1);
  // With the holder gone the cell has nowhere to put a chip, and the generator must notice this
  // and switch itself off.
  Scene::Destroy(CellAt(0, 0).chipHolder.get());
  Scene::FlushRemovals();
  ChipGenerator& generator = Generator(0, 0);
  engine::Log::Capture log;
  // Far longer than the delay, so a generator that kept trying would log its line again and again.
  Frames(100);
  EXPECT_EQ(ChipsInScene(), 0u) << "no chip is left lying about";
  EXPECT_FALSE(generator.enabled());
  size_t lines = 0;
  for (const std::string& line : log.lines()) lines += line.find("cannot take a new chip") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

class GeneratorWithoutChipsTest : public GravityTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which then leaves the catalogue empty, so asking for a chip
    // yields none.
    withChipTemplates = false;
    GravityTest::SetUp();
  }
};

TEST_F(GeneratorWithoutChipsTest, GeneratorThatGetsNoChipStopsWithOneLine) {
  Build(1, 1);
  ChipGenerator& generator = Generator(0, 0);
  engine::Log::Capture log;
  Frames(100);
  EXPECT_EQ(ChipsInScene(), 0u);
  EXPECT_FALSE(generator.enabled());
  EXPECT_TRUE(log.Contains("ChipGenerator: cell 0_0 cannot take a new chip"));
}

// ---- teleports ----

class TeleportStepTest : public GravityTest {
 protected:
  // A 3 x 3 board whose bottom-left cell passes chips to the top-right one (number 3).
  CellTeleport& Teleport() {
    // Linking is put off until the number is set, since Cell::Initialize is what finds the target
    // cell from it.
    Build(3, 3, false);
    CellAt(0, 0).cellTeleport->targetID = 3;
    Cell::Initialize();
    return *CellAt(0, 0).cellTeleport;
  }
};

TEST_F(TeleportStepTest, ChipIsPassedOnOnlyOnceItSitsInTheTeleportCell) {
  CellTeleport& teleport = Teleport();
  EXPECT_EQ(teleport.target.get(), &CellAt(2, 2));
  // Set by hand, with no Reshading afterwards, so the teleport itself has to clear the flag within
  // the next frame.
  CellAt(2, 2).cellGravity->shadow = true;
  Chip& chip = Put(0, 1);
  Frames(1);
  EXPECT_FALSE(CellAt(2, 2).GetShadow()) << "a teleport's target is always fed";
  EXPECT_EQ(ChipAt(0, 0), &chip);  // it fell
  while (!chip.InPlace()) {
    EXPECT_EQ(ChipAt(0, 0), &chip) << "still travelling into the teleport cell";
    Frames(1);
  }
  // The loop ends once the chip has arrived; the teleport passes it on in the frame after that.
  Frames(1);
  EXPECT_EQ(ChipAt(2, 2), &chip);
  EXPECT_EQ(Mirror(0, 0), -1);
  Settle();
  EXPECT_EQ(ChipAt(2, 0), &chip) << "from the target it falls on";
}

TEST_F(TeleportStepTest, TeleportWaitsItsDelayBetweenTwoChips) {
  CellTeleport& teleport = Teleport();
  // Much longer than the fall from the cell above, so the second chip reaches the teleport and has
  // to wait there.
  teleport.delay = 1.0f;
  Chip& first = Put(0, 0);
  Chip& second = Put(0, 1);
  Frames(1);
  EXPECT_EQ(ChipAt(2, 2), &first);
  // Copied now because the second pass overwrites lastTime; the difference is the gap between the
  // two passes.
  const float firstTime = teleport.lastTime;
  bool waitedInPlace = false;
  for (int frame = 0; frame < 200 && ChipAt(0, 0) == &second; ++frame) {
    waitedInPlace = waitedInPlace || second.InPlace();
    Frames(1);
  }
  EXPECT_TRUE(waitedInPlace);
  EXPECT_NE(ChipAt(0, 0), &second);
  EXPECT_GE(teleport.lastTime - firstTime, 1.0f - 1e-4f);
  Settle();
  // The first chip falls to the bottom of column 2, and the second comes to rest on top of it.
  EXPECT_EQ(ChipAt(2, 0), &first);
  EXPECT_EQ(ChipAt(2, 1), &second);
}

// A single change that must keep a chip, already in place on the teleport, from being passed on.
struct TeleportHoldCase {
  const char* name;
  std::function<void(GravityTest&, SessionAssistant&)> hold;
};
void PrintTo(const TeleportHoldCase& c, std::ostream* os) { *os << c.name; }


class TeleportHoldTest : public TeleportStepTest, public ::testing::WithParamInterface<TeleportHoldCase> {};

TEST_P(TeleportHoldTest, ChipStaysInTheTeleportCell) {
  Teleport();
  Chip& chip = Put(0, 0);
  GetParam().hold(*this, *session);
  Frames(20);
  EXPECT_EQ(ChipAt(0, 0), &chip);
}

// The two blocker rows leave gravity open, so the blocker itself is what holds the chip, while
// TargetClosed closes gravity with no blocker present. In TargetTaken the occupying chip cannot
// move; otherwise it would fall and free the target.
INSTANTIATE_TEST_SUITE_P(
    Holds, TeleportHoldTest,
    ::testing::Values(TeleportHoldCase{"TargetTaken", [](GravityTest& board, SessionAssistant&) { board.Put(2, 2).canMove = false; }},
                      TeleportHoldCase{"BlockerOnTheTeleport", [](GravityTest& board, SessionAssistant&) { board.Block(0, 0, false); }},
                      TeleportHoldCase{"BlockerOnTheTarget", [](GravityTest& board, SessionAssistant&) { board.Block(2, 2, false); }},
                      TeleportHoldCase{"TargetClosed", [](GravityTest& board, SessionAssistant&) { board.CellAt(2, 2).SetGravity(false); }},
                      TeleportHoldCase{"MatchResolution", [](GravityTest&, SessionAssistant& s) { s.state.SetMatching(1); }},
                      TeleportHoldCase{"SwapAnimation", [](GravityTest&, SessionAssistant& s) { s.state.animate = 1; }}),
    [](const ::testing::TestParamInfo<TeleportHoldCase>& row) { return std::string(row.param.name); });

TEST_F(TeleportStepTest, TeleportMoveLeavesDoomedAndLooseChipsAlone) {
  Build(2, 1);
  Chip& doomed = Put(0, 0);
  // The move is called directly with no frames run, so its own checks are tested: a chip marked as
  // being destroyed stays where it is, and a chip without a parent cell is not given one.
  doomed.destroying = true;
  animation->TeleportChip(&doomed, &CellAt(1, 0));
  EXPECT_EQ(ChipAt(0, 0), &doomed);
  Chip& loose = NewChip(1, Vec2{});
  animation->TeleportChip(&loose, &CellAt(1, 0));
  EXPECT_EQ(ChipAt(1, 0), nullptr);
  EXPECT_EQ(loose.parentCell.get(), nullptr);
}

TEST_F(TeleportStepTest, TwoTeleportsFacingEachOtherPassOneChipBackAndForth) {
  Build(2, 1, false);
  // On a board of one row the cells are numbered from 1 at the left, so each teleport names the
  // other.
  CellAt(0, 0).cellTeleport->targetID = 2;
  CellAt(1, 0).cellTeleport->targetID = 1;
  Cell::Initialize();
  Chip& chip = Put(0, 0);
  std::set<int> visited;
  Cell* last = chip.cell();
  int moves = 0;
  for (int frame = 0; frame < 300; ++frame) {
    Frames(1);
    if (chip.cell() != last) ++moves;
    last = chip.cell();
    visited.insert(last->x);
  }
  EXPECT_EQ(visited, (std::set<int>{0, 1}));
  EXPECT_GT(moves, 4);
  // With frames of 1/60 s, 300 of them last 5 s, and 5 / 0.15 gives 33 whole delays; the extra one
  // is the first pass, which waits for nothing.
  EXPECT_LE(moves, static_cast<int>(300 * kDt / 0.15f) + 1) << "at most one pass per delay";
}

// ---- the per-frame budget ----

TEST_F(GravityTest, RunawayHandOversStopAtTheFrameBudgetWithOneLine) {
  // Two cells drawn on the same spot whose gravity points at each other: every step finds
  // the chip in place and passes it back.
  Build(2, 1);
  // With both cells at one position the chip is in place the moment it is handed over, so travel
  // time no longer limits the number of moves.
  CellAt(1, 0).transform().localPosition = CellAt(0, 0).transform().localPosition;
  CellAt(0, 0).cellGravity->gravityDirection = Side::Right;
  CellAt(1, 0).cellGravity->gravityDirection = Side::Left;
  Chip& chip = Put(0, 0);
  CellGravity::Reshading();
  engine::Log::Capture log;
  // The budget grows with the board: a share for each of the two cells plus a fixed floor.
  const int limit = 2 * GravitySteps::kPerCell + GravitySteps::kFloor;
  for (int frame = 0; frame < 2; ++frame) {
    Frames(1);
    // Starts from the steps the frame has already used, since they count against the same budget
    // as the direct calls below.
    int moves = GravitySteps::taken();
    for (int i = 0; i < 10000; ++i) {
      Cell* before = chip.cell();
      before->cellGravity->GravityReaction();
      // Adds one only when the chip changed cells; once the budget is spent, further calls leave
      // it where it is.
      moves += chip.cell() != before;
    }
    EXPECT_EQ(GravitySteps::taken(), limit) << "frame " << frame;
    EXPECT_LE(moves, limit) << "frame " << frame;
  }
  size_t lines = 0;
  for (const std::string& line : log.lines()) lines += line.find("chip moves in one frame") != std::string::npos;
  // The limit is reached in both frames, yet the line is logged only once.
  EXPECT_EQ(lines, 1u);
}

}  // namespace
}  // namespace board_test

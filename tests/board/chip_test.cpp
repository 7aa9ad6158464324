/*
 * Follows a chip on small boards as it falls to its cell, comes to rest, is destroyed or hidden,
 * and lists the chips it endangers. A chip heads for the cell that holds it, so a test starts a
 * fall by giving a resting chip to another cell with SetChip and then steps frames. Arrivals,
 * rests and destructions are read from the chip's flags and from MessageCounter components.
 * ChipTest switches the cells' gravity drivers off, so that a chip is passed on only where a test
 * asks for it. The session state decides through isPlaying whether chips move at all, and it keeps
 * the movement numbers, goals and event count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "board/block_interface.h"
#include "board_fixture.h"
#include "engine/animation.h"
#include "engine/animation_clip.h"

namespace board_test {
namespace {

using engine::Scene;
using engine::Vec2;

// A blocker that only records: the length of hits is the number of hits, and nearHits decides
// whether it accepts those coming from a neighbouring cell.
class TestBlock : public BlockInterface {
 public:
  bool nearHits = true;
  std::vector<bool> hits;  // the force of each
  void BlockCrush(bool force) override { hits.push_back(force); }
  bool CanBeCrushedByNearCell() override { return nearHits; }
};

// Sets the link both ways, since the cell reaches its blocker through block and the blocker its
// place through cell.
TestBlock& PlaceBlock(Cell& cell, bool nearHits = true) {
  auto& b = Scene::Create("Block", &cell.object()).Add<TestBlock>();
  b.nearHits = nearHits;
  b.cell = &cell;
  cell.block = &b;
  return b;
}

// Hands an arriving chip on to the next cell, as a gravity driver does.
class Relay : public engine::Component {
 public:
  engine::Ref<Cell> next;
  // Runs while the arrival is being reported, so the chip has its next target before it could come
  // to rest. An empty cell passes nothing on.
  void GravityReaction() {
    if (Chip* c = Get<Cell>()->GetChip()) next->SetChip(c);
  }
  const engine::MessageTable* Messages() const override {
    // Being static, the table is built once and the pointer handed out stays valid.
    static const engine::MessageTable t = engine::MessageTable::Of<Relay>(engine::On("GravityReaction", &Relay::GravityReaction));
    return &t;
  }
};

class ChipTest : public BoardTest {
 protected:
  // The chip's own motion, with the cells' gravity drivers switched off.
  void Build(int w, int h, bool link = true) {
    BoardTest::Build(w, h, link);
    // The cells exist only after the base class has built them, so the drivers are switched off
    // here and not in SetUp.
    for (const auto& entry : Cell::all()) entry.second->cellGravity->SetEnabled(false);
  }
  // A chip that has come to rest in (x, y).
  Chip& Resting(int x, int y, int id = 0) {
    Chip& c = Put(x, y, id);
    // A new chip starts with move set; one playing frame in its place brings it to rest.
    Frames(1);
    EXPECT_FALSE(c.move);
    return c;
  }
};

TEST_F(ChipTest, FromRestItAcceleratesAndLandsWhenTheLastStepFits) {
  Build(1, 2);
  Chip& c = Resting(0, 1);
  auto& arrivals = CellAt(0, 0).object().Add<MessageCounter>();
  CellAt(0, 0).SetChip(&c);
  // A start from rest begins at 3 and gains 0.4 a frame. With frames of 0.02 s the first nine
  // speeds, 3.4 to 6.6, add up to 45 and so to 0.9 units.
  const float expected[] = {3.4f, 3.8f, 4.2f, 4.6f, 5.0f, 5.4f, 5.8f, 6.2f, 6.6f, 7.0f};
  for (int frame = 0; frame < 10; ++frame) {
    Frames(1);
    EXPECT_NEAR(c.velocity, expected[frame], 1e-4) << "frame " << frame + 1;
    EXPECT_TRUE(c.move);
    // 0.9 units in the first nine frames; the tenth step (0.14) covers the last 0.1.
    EXPECT_EQ(c.transform().position() == CellAt(0, 0).transform().position(), frame == 9) << "frame " << frame + 1;
  }
  EXPECT_EQ(arrivals.arrivals, 1);
  Frames(5);
  // A tolerance of 0 asks for exactly zero. The five further frames must not report a second
  // arrival either.
  EXPECT_NEAR(c.velocity, 0, 0);
  EXPECT_FALSE(c.move);
  EXPECT_EQ(arrivals.arrivals, 1);
}

TEST_F(ChipTest, SpeedIsCappedAtTheLimit) {
  // Six rows give a fall of five units, long enough for the chip to be still under way after 20
  // frames; at rest its speed would read 0.
  Build(1, 6);
  Chip& c = Resting(0, 5);
  CellAt(0, 0).SetChip(&c);
  Frames(20);
  EXPECT_FLOAT_EQ(c.velocity, Chip::velocityLimit);
}

TEST_F(ChipTest, ItTravelsAtFortyFiveDegreesUntilOneAxisIsReachedThenStraight) {
  Build(3, 2);
  for (int targetX : {1, 2}) {
    Chip& c = Resting(0, 1);
    CellAt(targetX, 0).SetChip(&c);
    for (int frame = 0; frame < 30; ++frame) {
      Frames(1);
      Vec2 p = c.transform().position();
      // Both axes change by the same amount, so x equals 1 - y until y reaches 0. For the target
      // (2, 0) that happens at x = 1, and the second unit is covered along the row.
      if (p.y > 0) {
        EXPECT_NEAR(p.x, 1 - p.y, 1e-5) << "to " << targetX << ", frame " << frame + 1;
      }
    }
    EXPECT_EQ(c.transform().position(), CellAt(targetX, 0).transform().position());
    Scene::Destroy(&c.object());
    Frames(1);
  }
}

TEST_F(ChipTest, HandedOnAtArrivalItKeepsGoingWithoutAHalt) {
  Build(1, 3);
  Chip& c = Resting(0, 2);
  CellAt(0, 1).object().Add<Relay>().next = &CellAt(0, 0);
  CellAt(0, 1).SetChip(&c);
  float lastY = c.transform().position().y;
  float lastVelocity = 0;
  int frames = 0;
  while (CellAt(0, 0).GetChip() != &c || c.transform().position().y > 0) {
    // Turns a chip that never arrives into a failure instead of an endless loop.
    ASSERT_LT(++frames, 40);
    Frames(1);
    EXPECT_LT(c.transform().position().y, lastY) << "frame " << frames;
    EXPECT_GE(c.velocity, lastVelocity) << "frame " << frames;  // never starts again from rest
    EXPECT_TRUE(c.move);
    lastY = c.transform().position().y;
    lastVelocity = c.velocity;
  }
  // The landing frame still leaves move set; the chip comes to rest one frame later.
  Frames(1);
  EXPECT_FALSE(c.move);
}

TEST_F(ChipTest, NewChipStartsSlowAndRestsOnItsFirstPlayingFrameInPlace) {
  Build(1, 2);
  Chip& falling = NewChip(2, {0, 1.4f});
  CellAt(0, 1).SetChip(&falling);
  EXPECT_TRUE(falling.move);
  // A new chip starts at speed 1, not at the 3 of a chip that sets off from rest. The first
  // playing frame below therefore gives 1.4 and not 3.4.
  EXPECT_FLOAT_EQ(falling.velocity, 1);

  session->state.isPlaying = false;
  Chip& inPlace = Put(0, 0, 1);
  auto& counter = inPlace.object().Add<MessageCounter>();
  Frames(3);
  EXPECT_TRUE(inPlace.move);  // nothing moves or rests while no level is in play
  EXPECT_FLOAT_EQ(falling.velocity, 1);
  EXPECT_EQ(counter.hits, 0);

  session->state.isPlaying = true;
  Frames(1);
  EXPECT_NEAR(falling.velocity, 1.4f, 1e-5);  // keeps its speed: it was already moving
  EXPECT_FALSE(inPlace.move);
  EXPECT_EQ(counter.hits, 1);
  EXPECT_EQ(inPlace.movementID, 1);
}

TEST_F(ChipTest, EveryRestTakesTheNextMovementNumber) {
  Build(1, 2);
  Chip& c = Resting(0, 1);
  EXPECT_EQ(c.movementID, 1);
  CellAt(0, 0).SetChip(&c);
  // One cell takes ten frames to fall and one more to rest; the others are spare. The chip then
  // carries the number that lastMovementId has reached.
  Frames(15);
  EXPECT_EQ(c.movementID, 2);
  EXPECT_EQ(session->state.lastMovementId, 2);
}

TEST_F(ChipTest, ChipThatCannotMoveStays) {
  Build(1, 2);
  Chip& c = Resting(0, 1);
  c.canMove = false;
  CellAt(0, 0).SetChip(&c);
  // Twice the time a fall of one cell needs, so the chip is being held and not merely late.
  Frames(20);
  EXPECT_EQ(c.transform().position(), CellAt(0, 1).transform().position());
}

TEST_F(ChipTest, DestructionStartsOnceAndOnlyWhenAllowed) {
  Build(2, 1);
  Chip& c = Put(0, 0, 1);
  auto& counter = c.object().Add<MessageCounter>();
  c.DestroyChip();
  // The first call has set destroying, so this one sends no second message.
  c.DestroyChip();
  EXPECT_TRUE(c.destroying);
  EXPECT_EQ(counter.destructions, 1);
  Frames(1);
  EXPECT_FALSE(c.move);  // stays where it is

  Chip& fixed = Put(1, 0, 1);
  auto& fixedCounter = fixed.object().Add<MessageCounter>();
  fixed.destroyable = false;
  fixed.DestroyChip();
  EXPECT_FALSE(fixed.destroying);
  EXPECT_EQ(fixedCounter.destructions, 0);
}

TEST_F(ChipTest, DestroyingAChipUnderABlockerHitsTheBlockerInstead) {
  Build(1, 1);
  Chip& c = Put(0, 0, 1);
  TestBlock& branch = PlaceBlock(CellAt(0, 0), false);
  c.DestroyChip();
  // The blocker refuses hits from neighbouring cells, yet it is hit here, because the chip lies in
  // its own cell.
  EXPECT_EQ(branch.hits, std::vector<bool>{false});
  EXPECT_FALSE(c.destroying);
  EXPECT_EQ(CellAt(0, 0).GetChip(), &c);
}

TEST_F(ChipTest, HiddenChipCountsForTheColourGoalOnlyWhenCollected) {
  Build(2, 1);
  session->state.countOfEachTargetCount = {0, 2, 0, 0, 0, 0};
  Chip& red = Put(0, 0, 0);
  Chip& green = Put(1, 0, 1);
  red.HideChip(true);
  green.HideChip(false);
  red.HideChip(true);  // already going
  // Red started at 0, so the count goes below zero, and only once although the chip was hidden
  // twice. Green keeps its 2, as it was hidden without being collected.
  EXPECT_EQ(session->state.countOfEachTargetCount[0], -1);
  EXPECT_EQ(session->state.countOfEachTargetCount[1], 2);
  EXPECT_EQ(CellAt(0, 0).GetChip(), nullptr);
  EXPECT_EQ(red.parentCell.get(), nullptr);
  EXPECT_TRUE(red.destroying);
}

TEST_F(ChipTest, HiddenChipShrinksAwayAndIsRemoved) {
  Build(1, 1);
  engine::Ref<Chip> c = &Put(0, 0, 3);
  c->HideChip(false);
  Frames(5);
  // The cell is free at once, but the object lives on while it shrinks. The Ref turns false when
  // the object is gone, here within 20 frames.
  ASSERT_TRUE(c);
  EXPECT_LT(c->transform().localScale.x, 1);
  EXPECT_GT(c->transform().localScale.x, 0);
  Frames(15);
  EXPECT_FALSE(c);
}

TEST_F(ChipTest, CollectedChipDamagesWhatIsAroundIt) {
  Build(3, 1);
  Chip& c = Put(1, 0, 2);
  TestBlock& near = PlaceBlock(CellAt(0, 0), true);
  TestBlock& branch = PlaceBlock(CellAt(2, 0), false);
  auto& jelly = Scene::Create("Jelly_1x0", &CellAt(1, 0).object()).Add<MessageCounter>();
  (void)jelly;
  c.HideChip(true);
  // The hit on a neighbour comes without force, and the blocker on the right refuses it.
  EXPECT_EQ(near.hits, std::vector<bool>{false});
  EXPECT_TRUE(branch.hits.empty());

  // Under a blocker only the blocker is hit.
  Chip& covered = Put(0, 0, 2);
  covered.HideChip(true);
  EXPECT_EQ(near.hits.size(), 2u);
}

TEST_F(ChipTest, BlockCrushWithRadiusHitsNeighboursThatAllowItAndStones) {
  Build(3, 3);
  Put(1, 1, 0);
  TestBlock& above = PlaceBlock(CellAt(1, 2), true);
  TestBlock& diagonal = PlaceBlock(CellAt(0, 0), true);
  TestBlock& own = PlaceBlock(CellAt(1, 1), false);
  Chip& stone = Put(2, 1, -1);
  // The type name makes this chip count as a stone for a neighbouring hit; the plain chip on the
  // other side is left alone.
  stone.chipType = "Block";
  auto& stoneCounter = stone.object().Add<MessageCounter>();
  Chip& plain = Put(0, 1, 1);
  FieldAssistant::BlockCrush(1, 1, true, true);
  EXPECT_EQ(above.hits, std::vector<bool>{true});
  EXPECT_TRUE(diagonal.hits.empty());
  EXPECT_EQ(own.hits, std::vector<bool>{true});
  EXPECT_EQ(stoneCounter.destructions, 1);
  EXPECT_FALSE(plain.destroying);

  // Without radius, or with an empty centre cell, only the centre's own blocker is hit.
  FieldAssistant::BlockCrush(1, 1, false, false);
  EXPECT_EQ(above.hits.size(), 1u);
  EXPECT_EQ(own.hits.size(), 2u);
  FieldAssistant::BlockCrush(0, 0, true, false);
  EXPECT_EQ(diagonal.hits.size(), 1u);
  FieldAssistant::BlockCrush(7, 7, true, false);  // off the board: nothing
}

TEST_F(ChipTest, MatchableOnlyWithAColourAndAtRest) {
  Build(1, 1);
  struct Case {
    int id;
    bool move, destroying, matchable;
  };
  for (Case k : std::vector<Case>{{0, false, false, true}, {10, false, false, true}, {-1, false, false, false},
                                  {3, true, false, false}, {3, false, true, false}}) {
    Chip& c = NewChip(k.id, {});
    c.move = k.move;
    c.destroying = k.destroying;
    EXPECT_EQ(c.IsMatchable(), k.matchable) << k.id << " " << k.move << " " << k.destroying;
    // Colour plays no part here: the chip with id -1 cannot be matched but may still fall.
    EXPECT_EQ(c.IsGravity(), !k.move && !k.destroying);
  }
}

// Enters two chips, its own and extra, without looking for duplicates. A list of two thus shows
// that the chip asked its bomb, a list of one that it entered only itself.
class TestBomb : public engine::Component, public DangerousPiece {
 public:
  engine::Ref<Chip> extra;
  ChipList& GetDangeredChips(ChipList& list) override {
    list.emplace_back(Get<Chip>());
    list.push_back(extra);
    return list;
  }
};

TEST_F(ChipTest, DangeredChipsByKind) {
  Build(1, 1);
  Chip& other = NewChip(1, {});
  struct Case {
    int powerId;
    size_t size;  // after one call on an empty list
  };
  for (Case k : std::vector<Case>{{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {6, 0}, {-1, 0}}) {
    Chip& c = NewChip(2, {}, k.powerId);
    c.object().Add<TestBomb>().extra = &other;
    ChipList list;
    EXPECT_EQ(c.GetDangeredChips(list).size(), k.size) << k.powerId;
    if (k.size > 0) {
      EXPECT_EQ(list.front().get(), &c);
    }
    // The same list goes in again. The chip is already on it, so nothing may be added, and the
    // bomb does not check that itself.
    EXPECT_EQ(c.GetDangeredChips(list).size(), k.size) << "twice, " << k.powerId;
  }
}

TEST(ChipGoalValueTest, BaseValueOfEachKind) {
  const int expected[] = {0, 1, 7, 12, 12, 30, 0, 0};  // kinds -1 to 6
  // The table starts at kind -1, so each kind is found one place further on: kind 4 is entry 5,
  // which is 30.
  for (int kind = -1; kind <= 6; ++kind) EXPECT_EQ(Chip::GoalValue(kind), expected[kind + 1]) << kind;
}

TEST_F(ChipTest, HintedChipFlashesUntilTheNextEventAndStopsAtACycleStart) {
  Build(1, 1);
  Chip& c = Put(0, 0, 1);
  auto& player = c.object().Add<engine::Animation>();
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Flashing";
  clip->length = 0.5f;
  clip->wrap = engine::WrapMode::Loop;
  player.AddClip(clip);
  c.anim = &player;
  c.Flashing(session->state.eventCount);
  // 60 frames are 1.2 s, more than two cycles of 0.5 s, so the clip must be looping.
  Frames(60);
  EXPECT_TRUE(player.IsPlaying("Flashing"));

  Frames(10);  // 0.2 s into a cycle
  // The count no longer matches the number given to Flashing, which ends the hint. The 25 frames
  // that follow last 0.5 s, one whole cycle, so a cycle start falls within them.
  session->state.EventCounter();
  Frames(5);
  EXPECT_TRUE(player.IsPlaying("Flashing"));  // the cycle runs on to its start
  Frames(20);
  EXPECT_FALSE(player.IsPlaying("Flashing"));
}

}  // namespace
}  // namespace board_test

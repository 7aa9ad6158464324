/*
 * Checks the table that turns a pair of pieces into a mix effect, then runs the effects on a 7 x 7
 * board. Board empties the centre cell and Mix hands BombMixEffect the pair, that cell's holder
 * and a colour; the effect's own chip then stands in the centre while it works. An effect either
 * holds a share of matching or pauses play, and the tests wait for Quiet before they read the
 * board and the score. The last tests disturb or remove an effect halfway, when whatever it holds
 * must be given back once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/piece_matching.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "pieces/bomb_mix_effect.h"
#include "pieces/cross_bomb.h"
#include "pieces/mix_effects.h"
#include "pieces/simple_bomb.h"
#include "special_pieces_fixture.h"

namespace pieces_test {
namespace {

using engine::Ref;
using engine::Scene;

TEST(BombPairTest, EqualAndHashedAlikeInEitherOrder) {
  const BombPair ab{"CrossBomb", "ColorBomb"};
  const BombPair ba{"ColorBomb", "CrossBomb"};
  const BombPair other{"CrossBomb", "CrossBomb"};
  EXPECT_EQ(ab, ba);
  // A hashed container finds a key only if equal keys hash alike; otherwise a pair swapped the
  // other way round could miss its row.
  EXPECT_EQ(std::hash<BombPair>{}(ab), std::hash<BombPair>{}(ba));
  EXPECT_FALSE(ab == other);
  // Both names on the right occur in the left pair, so a comparison that looked in one direction
  // only would wrongly call them equal.
  EXPECT_FALSE((BombPair{"SimpleBomb", "SimpleChip"} == BombPair{"SimpleChip", "SimpleChip"}));
}

TEST(BombPairTest, TheTableHoldsItsSevenPairsOnly) {
  BombMixEffect::Initialize();
  // A second call must leave the table as it was, with no row added or lost.
  BombMixEffect::Initialize();
  EXPECT_EQ(BombMixEffect::data().size(), 7u);
  const std::vector<std::pair<BombPair, std::string>> rows{
      {{"CrossBomb", "CrossBomb"}, "CrossCrossMixEffect"},  {{"SimpleBomb", "SimpleBomb"}, "SimpleSimpleMixEffect"},
      {{"ColorBomb", "ColorBomb"}, "ColorColorMixEffect"},  {{"SimpleBomb", "CrossBomb"}, "SimpleCrossMixEffect"},
      {{"ColorBomb", "CrossBomb"}, "CrossColorMixEffect"},  {{"ColorBomb", "SimpleBomb"}, "SimpleColorMixEffect"},
      {{"SimpleChip", "ColorBomb"}, "SimpleChipColorMixEffect"}};
  for (const auto& [pair, effect] : rows) {
    EXPECT_TRUE(BombMixEffect::ContainsPair(pair.a, pair.b)) << effect;
    EXPECT_EQ(BombMixEffect::data().at(pair), effect);
  }
  for (const char* piece : {"RainbowHeart", "Ladybird"})
    for (const char* with : {"SimpleChip", "SimpleBomb", "CrossBomb", "ColorBomb", "RainbowHeart", "Ladybird"})
      EXPECT_FALSE(BombMixEffect::ContainsPair(piece, with)) << piece << " + " << with;
  EXPECT_FALSE(BombMixEffect::ContainsPair("SimpleChip", "SimpleChip"));
  EXPECT_FALSE(BombMixEffect::ContainsPair("SimpleChip", "CrossBomb"));
}

class MixEffectTest : public SpecialPiecesTest {
 protected:
  // A 7 x 7 board of three colours with the mix's cell (3, 3) emptied, as the swap leaves it.
  void Board() {
    // Seeded before the board is built, so the colours, and with them the counts below, repeat
    // from run to run.
    engine::Random::Seed(5);
    Build(7, 7, 3);
    Fill(3);
    Frames(1);
    Chip* c = CellAt(3, 3).GetChip();
    c->HideChip(false);
    // Gives the hidden chip time to leave, so 48 of the 49 cells hold a chip when a test begins.
    Frames(20);
  }
  void Mix(const std::string& a, const std::string& b, int id) {
    BombMixEffect::Mix({a, b}, CellAt(3, 3).chipHolder.get(), id);
  }
  // A chip that is still being destroyed counts as present, so run some frames after the effect
  // before asking.
  bool Taken(int x, int y) { return !CellAt(x, y).GetChip(); }
  // Counts by id whatever the kind of piece, so a bomb of that colour is included.
  int Colour(int id) {
    int n = 0;
    for (const auto& e : Cell::all())
      if (Chip* c = e.second->GetChip(); c && c->id == id) ++n;
    return n;
  }
};

struct MixCase {
  const char* name;
  const char* a;
  const char* b;
  std::function<bool(int, int)> clears;  // cells (x, y) the effect empties
  int score;                             // in points
  bool holdsMatching;                    // else it pauses play
};

class MixTableTest : public MixEffectTest, public ::testing::WithParamInterface<MixCase> {};

TEST_P(MixTableTest, ClearsItsShapeScoresItAndLetsTheSessionGoOnce) {
  const MixCase& c = GetParam();
  Board();
  Mix(c.a, c.b, 1);
  ASSERT_EQ(Scene::FindAll<BombMixEffect>().size(), 1u);
  EXPECT_EQ(CellAt(3, 3).GetChip()->id, 1) << "the effect's chip stands in the cell";
  // Both states are over by the time the board is quiet, so they have to be noted frame by frame
  // inside the wait.
  bool held = false, paused = false;
  RunUntil([&] {
    held = held || matching() > 0;
    paused = paused || !session->state.isPlaying;
    return Quiet();
  });
  EXPECT_TRUE(Quiet());
  // True only if matching rose and play was never paused; an effect that did both would fail its
  // row.
  EXPECT_EQ(held && !paused, c.holdsMatching);
  Frames(30);
  // Compares every cell in both directions: a chip left inside the shape fails, and so does one
  // taken outside it.
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 7; ++y) EXPECT_EQ(Taken(x, y), c.clears(x, y)) << x << "_" << y;
  EXPECT_EQ(session->state.score, c.score);
  EXPECT_TRUE(BoardIsConsistent(true));
}

// Scores are cells times 9. The cross pair covers 13 cells less its own. The area pair's columns
// hold 1, 5, 5, 7, 5, 5 and 1 cells, 29 in all. Three rows and three columns leave out 4 * 4 of
// the 49 cells, so 33 less its own gives 32. The colour pair takes the whole board less its own
// cell, 48.
INSTANTIATE_TEST_SUITE_P(
    Entries, MixTableTest,
    ::testing::Values(
        // Own cell + 12 in its row and column.
        MixCase{"CrossCross", "CrossBomb", "CrossBomb", [](int x, int y) { return x == 3 || y == 3; }, 12 * 9, true},
        // The 29 cells within three; its own chip is scored too.
        MixCase{"SimpleSimple", "SimpleBomb", "SimpleBomb",
                [](int x, int y) { return (x - 3) * (x - 3) + (y - 3) * (y - 3) <= 9; }, 29 * 9, true},
        // Three rows and three columns, each cell scored once (the corners round its cell too).
        MixCase{"SimpleCross", "CrossBomb", "SimpleBomb",
                [](int x, int y) { return (x >= 2 && x <= 4) || (y >= 2 && y <= 4); }, 32 * 9, true},
        MixCase{"ColorColor", "ColorBomb", "ColorBomb", [](int, int) { return true; }, 48 * 9, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A colour bomb with a plain chip: every chip of the plain chip's colour goes by its bolt;
// the plain chip itself leaves with the mix instead of staying behind without a cell.
TEST_F(MixEffectTest, AColourBombAndAPlainChipClearThatColour) {
  Board();
  Chip& plain = Plain(3, 3, 2);
  const Ref<Chip> kept = &plain;
  // Leaves out the plain chip just placed in the centre, which goes with the mix and scores
  // nothing. If Colour(2) reads 17, the bolts have 16 targets worth 144.
  const int blue = Colour(2) - 1;
  const int others = Chips() - blue - 1;
  Mix("ColorBomb", "SimpleChip", 2);
  EXPECT_TRUE(!kept || kept->destroying);
  bool paused = false;
  // A quiet board ends the wait only once a pause has been seen. Otherwise the wait could stop
  // before the effect had begun.
  RunUntil([&] {
    paused = paused || !session->state.isPlaying;
    return Quiet() && !paused ? false : Quiet();
  });
  EXPECT_TRUE(paused);
  Frames(30);
  EXPECT_EQ(Colour(2), 0);
  EXPECT_EQ(Chips(), others);
  EXPECT_EQ(session->state.score, blue * 9);
  // By now the chip's object must be gone, not merely marked as being destroyed.
  EXPECT_FALSE(kept);
  EXPECT_TRUE(BoardIsConsistent(true));
}

struct ColourMixCase {
  const char* name;
  const char* with;
  const char* kind;  // the chipType each chip of the colour becomes
};

class ColourBombMixTest : public MixEffectTest, public ::testing::WithParamInterface<ColourMixCase> {};

TEST_P(ColourBombMixTest, EveryChipOfTheColourBecomesABombAndGoesOff) {
  const ColourMixCase& c = GetParam();
  Board();
  // Collected before the mix because each of these chips is replaced; a Ref can still be tested
  // after its chip has gone.
  std::vector<Ref<Chip>> green;
  for (const auto& e : Cell::all())
    if (Chip* chip = e.second->GetChip(); chip && chip->id == 1) green.emplace_back(chip);
  ASSERT_GT(green.size(), 3u);
  Mix("ColorBomb", c.with, 1);
  // The bolts turn them one by one, play paused meanwhile.
  auto made = [&] {
    // Needs both the new kind and the old colour, so a bomb made with another id is not counted.
    int n = 0;
    for (const auto& e : Cell::all())
      if (Chip* chip = e.second->GetChip(); chip && chip->chipType == c.kind && chip->id == 1) ++n;
    return n;
  };
  const int frames = RunUntil([&] { return made() == static_cast<int>(green.size()); });
  EXPECT_EQ(made(), static_cast<int>(green.size()));
  // The first bolt needs no gap before it, so 16 chips take 15 gaps. The 0.4 s margin covers the
  // time around the bolts.
  EXPECT_NEAR(frames * 0.02f, ColorBombMixEffect::boltGap * static_cast<float>(green.size() - 1), 0.4f);
  EXPECT_FALSE(session->state.isPlaying);
  // Either the old chip is gone or it no longer has a cell; it must not share one with its bomb.
  for (const auto& g : green) EXPECT_FALSE(g && g->cell()) << "each replaced in its cell";
  RunUntil([&] { return Quiet(); }, 1200);
  EXPECT_TRUE(Quiet());
  Frames(30);
  EXPECT_EQ(Colour(1), 0);
  // Turning and losing the green chips alone would leave exactly 48 less their number, so fewer
  // means the bombs' own blasts reached other colours.
  EXPECT_LT(Chips(), 48 - static_cast<int>(green.size())) << "the new bombs took more with them";
  EXPECT_TRUE(BoardIsConsistent(true));
}

INSTANTIATE_TEST_SUITE_P(Entries, ColourBombMixTest,
                         ::testing::Values(ColourMixCase{"LineBombs", "CrossBomb", "CrossBomb"},
                                           ColourMixCase{"AreaBombs", "SimpleBomb", "SimpleBomb"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MixEffectTest, APairOutsideTheTableMakesNothing) {
  Board();
  Chip& plain = Plain(3, 3, 0);
  Mix("SimpleChip", "SimpleBomb", 0);
  EXPECT_TRUE(Scene::FindAll<BombMixEffect>().empty());
  // The plain chip must stay where it was: a refused pair may not use up the piece standing in the
  // cell.
  EXPECT_EQ(CellAt(3, 3).GetChip(), &plain);
  EXPECT_FALSE(plain.destroying);
}

TEST_F(MixEffectTest, ABlastReachingARunningEffectNeitherStopsNorRepeatsIt) {
  Board();
  Mix("CrossBomb", "CrossBomb", 1);
  Frames(3);
  Chip* effect = CellAt(3, 3).GetChip();
  ASSERT_NE(effect, nullptr);
  effect->DestroyChip();
  // Sent straight to the object as well, so the effect is tried both through DestroyChip and by
  // the message alone.
  effect->object().Send("DestroyChipFunction");
  EXPECT_EQ(Scene::FindAll<CrossCrossMixEffect>().size(), 1u);
  RunUntil([&] { return Quiet(); });
  Frames(30);
  // The same score as an undisturbed cross pair, 108.
  EXPECT_EQ(session->state.score, 12 * 9);
}

// Whatever point its work has reached, an effect removed gives back exactly what it held.
class MixRemovedTest : public MixEffectTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MixRemovedTest, RemovedMidWorkItGivesTheSessionBackOnce) {
  Board();
  const std::string effect = GetParam();
  std::string a, b;
  // Looks the pair up by effect name, so each case needs only the name and follows the table if
  // its pairs change.
  for (const auto& [pair, name] : BombMixEffect::data())
    if (name == effect) a = pair.a, b = pair.b;
  PieceMatching other;  // another piece still at work all along
  // This share keeps matching at 1 throughout, which is why the wait below looks for more than 1
  // to see the effect's own share.
  other.Set(true);
  Mix(a, b, 1);
  RunUntil([&] { return matching() > 1 || !session->state.isPlaying; });
  Frames(2);
  for (BombMixEffect* e : Scene::FindAll<BombMixEffect>()) Scene::Destroy(&e->object());
  Frames(40);
  EXPECT_TRUE(session->state.isPlaying);
  // An effect that gave its share back twice would use up this one and leave 0; one that kept its
  // share would leave 2.
  EXPECT_EQ(matching(), 1) << "the other piece's share stays";
  other.Set(false);
  EXPECT_EQ(matching(), 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, MixRemovedTest,
                         ::testing::Values("CrossCrossMixEffect", "SimpleSimpleMixEffect", "ColorColorMixEffect",
                                           "SimpleCrossMixEffect", "CrossColorMixEffect", "SimpleColorMixEffect",
                                           "SimpleChipColorMixEffect"));

}  // namespace
}  // namespace pieces_test

/*
 * Tests how matches on a text-drawn board are found, ranked and resolved. A test draws the board,
 * lets FindSolutions or Analyse describe the matches as Solution values, and hands them to
 * MatchSolutions, which marks chips as destroying, adds points to the session state and may put a
 * new piece in one of the cells. The shape rules come from the authored SessionAssistant template,
 * so the piece tests check real content. The tests step no frames themselves, so destroyed chips
 * can still be inspected in their cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blockers/branch.h"
#include "blockers/underlays_register.h"
#include "blockers/weed_gold.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "match_fixture.h"
#include "services/content_assistant.h"

namespace match_test {
namespace {

using engine::Object;
using engine::Scene;

// The game's own shape rules and piece catalogue, as authored.
std::vector<ShapeRule> AuthoredRules(std::vector<PieceEntry>* pieces = nullptr) {
  // Instantiating the template wakes a second controller, which takes main; a caller must point
  // main back at the fixture's session.
  engine::Result<Object*> made = engine::Templates::Instantiate("SessionAssistant");
  EXPECT_TRUE(made) << (made ? "" : made.error());
  if (!made) return {};
  SessionAssistant* authored = (*made)->Get<SessionAssistant>();
  std::vector<ShapeRule> rules = authored->combinations;
  if (pieces) *pieces = authored->powerups;
  Scene::Destroy(*made);
  return rules;
}

class ResolutionTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    level.target = FieldTarget::None;
    session->combinations = AuthoredRules();
    SessionAssistant::main() = session;  // the authored copy took main while it woke
  }

  void Resolve() {
    std::vector<Solution> found = session->matches.FindSolutions();
    session->matches.MatchSolutions(found);
  }
  int Destroyed() const {
    int n = 0;
    // Goes by what the cells hold now: a chip whose cell was given to a new piece is no longer
    // counted, though it is still being destroyed.
    for (const auto& entry : Cell::all())
      if (const Chip* c = entry.second->GetChip(); c && c->destroying) ++n;
    return n;
  }
  // A catalogue of the game's templates of these names (and the score bubble).
  static void Catalogue(const std::vector<std::string>& names) {
    Object& catalogue = Scene::Create("Catalogue");
    // Inactive while the list is filled, so the assistant wakes with its items in place.
    catalogue.SetActive(false);
    ContentAssistant& content = catalogue.Add<ContentAssistant>();
    content.items.push_back({engine::TemplateRef{"ScoreBubble"}, "Effects"});
    for (const std::string& name : names) content.items.push_back({engine::TemplateRef{name}, "Board"});
    catalogue.SetActive(true);
  }
  // A catalogue piece named here is made as the plain chip of the match's colour.
  void PiecesAsPlainChips(const std::vector<std::string>& names) {
    std::vector<std::string> chips;
    for (const std::string& colour : Chip::chipTypes) chips.push_back("SimpleChip" + colour);
    Catalogue(chips);
    for (const std::string& name : names) session->powerups.push_back({name, "SimpleChip", true, 0, ""});
  }
};

TEST_F(ResolutionTest, ALineOfThreeIsResolvedOnceForThirtyPoints) {
  Board({"RRR"});
  std::vector<Solution> found = session->matches.FindSolutions();
  // Each chip of the line reports the same match, so three solutions describe it; only one may be
  // resolved, for 3 x 10 points.
  ASSERT_EQ(found.size(), 3u);
  Chip* before = At(1, 0);
  session->matches.MatchSolutions(found);
  EXPECT_EQ(session->state.eventCount, 1);
  EXPECT_EQ(session->state.score, 30);
  EXPECT_EQ(Destroyed(), 3);
  EXPECT_EQ(At(1, 0), before);  // no piece
}

TEST_F(ResolutionTest, TheLShapeWinsOverTheLinesInsideIt) {
  Board({"B..", "B..", "BBB"});
  std::vector<Solution> found = session->matches.FindSolutions();
  // One solution per chip, but only the one at the corner (0, 0) sees both arms. It rates 10, two
  // for each of its five chips, against 6 for a single arm of three.
  ASSERT_EQ(found.size(), 5u);
  session->matches.MatchSolutions(found);
  // Sorted in place, highest potential first.
  EXPECT_EQ(found.front().x, 0);
  EXPECT_EQ(found.front().y, 0);
  EXPECT_EQ(found.front().goalValue, 10);
  EXPECT_GE(found[1].goalValue, found[2].goalValue);
  EXPECT_EQ(session->state.eventCount, 1);
  EXPECT_EQ(session->state.score, 5 * 24);
  EXPECT_EQ(Destroyed(), 5);
}

TEST_F(ResolutionTest, TwoSeparateLinesTakeTwoPasses) {
  Board({"RRR", "...", "GGG"});
  // A match of three ends the pass, so the second line waits. The green line lies at y = 0 and the
  // red one at y = 2.
  Resolve();
  EXPECT_EQ(session->state.eventCount, 1);
  EXPECT_TRUE(At(0, 0)->destroying);  // found first among equals
  EXPECT_FALSE(At(0, 2)->destroying);
  Resolve();
  EXPECT_EQ(session->state.eventCount, 2);
  EXPECT_EQ(session->state.score, 60);
  EXPECT_EQ(Destroyed(), 6);
}

TEST_F(ResolutionTest, AMatchOfThreeEndsThePass) {
  // Blockers above the red line make it worth more than the green four.
  Board({"...#####", "RRR.GGGG"});
  // The cells at y = 1 above the red line have no chip; a blocker goes into each. Without them the
  // green four would rate 8 against 6.
  for (int x = 0; x < 3; ++x) Block(x, 1);
  std::vector<Solution> found = session->matches.FindSolutions();
  session->matches.MatchSolutions(found);
  EXPECT_EQ(found.front().count, 3);
  EXPECT_EQ(session->state.eventCount, 1);
  EXPECT_EQ(session->state.score, 30);
  for (int x = 4; x < 8; ++x) EXPECT_FALSE(At(x, 0)->destroying) << x;
}

TEST_F(ResolutionTest, PointsPerMatchSize) {
  // Each total is a whole number of points per chip times the count: 10, 15, 24, 40, 69, 120 and
  // 213 for 3 to 9 chips, so seven chips give 7 x 69 = 483.
  const std::vector<int> points{30, 60, 120, 240, 483, 960, 1917};  // for 3 to 9 chips
  session->combinations.clear();
  engine::Log::Capture log;
  for (size_t i = 0; i < points.size(); ++i) {
    const int n = static_cast<int>(i) + 3;
    Board({std::string(static_cast<size_t>(n), 'Y') + std::string(static_cast<size_t>(9 - n), '.')});
    std::optional<Solution> s = Analyse(0, 0);
    ASSERT_TRUE(s);
    std::vector<Solution> one{*s};
    session->matches.MatchSolutions(one);
    EXPECT_EQ(session->state.score, points[i]) << n;
    // A fresh fixture puts the score back to zero for the next size; SetUp also loads the authored
    // rules again, so they are cleared once more.
    TearDown();
    SetUp();
    session->combinations.clear();
  }
  EXPECT_TRUE(log.Contains("no shape rule for a match of 4 in a line"));
}

TEST_F(ResolutionTest, GoldSpreadsOverAMatchThatTouchesIt) {
  RegisterUnderlaysAndWeed();
  Catalogue({"WeedGold"});
  Board({"RRRB", "GBGR"});
  // The gold lies on the last cell of the red line only; the line's other two cells must catch it,
  // while (3, 1) and the row below stay as they were.
  ASSERT_NE(WeedGold::Create(CellAt(2, 1)), nullptr);
  Resolve();
  for (int x = 0; x < 3; ++x) EXPECT_TRUE(CellAt(x, 1).weedGold) << x;
  EXPECT_FALSE(CellAt(3, 1).weedGold);
  EXPECT_FALSE(CellAt(0, 0).weedGold);
}

TEST_F(ResolutionTest, NothingIsResolvedOutOfPlay) {
  Board({"RRR"});
  // Board turns play on, so it is switched off after the board is made.
  session->state.isPlaying = false;
  Resolve();
  EXPECT_EQ(session->state.eventCount, 0);
  EXPECT_EQ(session->state.score, 0);
  EXPECT_EQ(Destroyed(), 0);
}

TEST_F(ResolutionTest, AChipThatStoppedMatchingLeavesTheRestForLater) {
  Board({"RRR"});
  std::optional<Solution> s = Analyse(0, 0);
  ASSERT_TRUE(s);
  At(1, 0)->move = true;  // pushed since the analysis
  std::vector<Solution> one{*s};
  // The stale solution goes in without a new search. Its chips are taken in order: (0, 0) goes for
  // 10 points, (1, 0) no longer matches, and the walk stops before (2, 0).
  session->matches.MatchSolutions(one);
  EXPECT_TRUE(At(0, 0)->destroying);
  EXPECT_FALSE(At(1, 0)->destroying);
  EXPECT_FALSE(At(2, 0)->destroying);
  EXPECT_EQ(session->state.score, 10);
}

TEST_F(ResolutionTest, TheWildcardGoesWithItsMatch) {
  Board({"G*G"});
  Resolve();
  EXPECT_EQ(Destroyed(), 3);
  EXPECT_EQ(session->state.score, 30);
}

TEST_F(ResolutionTest, TheShapeRuleForEachShape) {
  std::vector<PieceEntry> pieces;
  session->combinations = AuthoredRules(&pieces);
  SessionAssistant::main() = session;
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    // The cell analysed, which for the L, T and cross is where the arms meet: (1, 2) for the T,
    // since y counts from the bottom row.
    int x, y;
    const char* powerup;
  };
  // The piece follows direction as well as size: four across asks for CrossBombV and four down for
  // CrossBombH, seven in a line gives the same piece as five, and crossing arms give SimpleBomb
  // even when one is four long.
  const std::vector<Case> cases{
      {"four across", {"BBBB"}, 0, 0, "CrossBombV"},
      {"four down", {"B", "B", "B", "B"}, 0, 0, "CrossBombH"},
      {"five across", {"BBBBB"}, 0, 0, "ColorBomb"},
      {"five down", {"B", "B", "B", "B", "B"}, 0, 0, "ColorBomb"},
      {"seven across", {"BBBBBBB"}, 0, 0, "ColorBomb"},
      {"L", {"B..", "B..", "BBB"}, 0, 0, "SimpleBomb"},
      {"T", {"BBB", ".B.", ".B."}, 1, 2, "SimpleBomb"},
      {"cross", {".B.", "BBB", ".B."}, 1, 1, "SimpleBomb"},
      {"long L", {"B...", "B...", "BBBB"}, 0, 0, "SimpleBomb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board(c.rows);
    std::optional<Solution> s = Analyse(c.x, c.y);
    ASSERT_TRUE(s);
    const ShapeRule* rule = session->matches.GetCombination(*s);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->powerup, c.powerup);
    TearDown();
    SetUp();
  }
  // Every piece the rules and the rest of the game ask for by name is in the catalogue.
  for (const char* name : {"SimpleBomb", "CrossBombH", "CrossBombV", "ColorBomb", "RainbowHeart", "Ladybird"})
    EXPECT_TRUE(std::ranges::any_of(pieces, [&](const PieceEntry& p) { return p.name == name; })) << name;
}

TEST_F(ResolutionTest, TheFirstFittingRuleByPriorityWins) {
  Object& o = Scene::Create("Session");
  // Inactive while the rules go in, because the controller sorts them by priority when it wakes.
  o.SetActive(false);
  auto& rules = o.Add<SessionAssistant>();
  // Sorted, the order is Five (0), Square (1), Late (5). A row of four is too short for Five and
  // fits Square, so Late is not chosen although it fits too.
  rules.combinations = {{5, "Late", false, true, false, 4, ""},
                        {1, "Square", true, true, true, 4, ""},  // fits four across too
                        {0, "Five", false, true, false, 5, ""}};
  o.SetActive(true);
  Board({"RRRR"});
  std::optional<Solution> s = Analyse(0, 0);
  ASSERT_TRUE(s);
  const ShapeRule* rule = rules.matches.GetCombination(*s);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->powerup, "Square");
  Solution three = *s;
  three.count = 3;
  EXPECT_EQ(rules.matches.GetCombination(three), nullptr);
}

TEST_F(ResolutionTest, FourInALineLeavesItsPieceWhereTheLastMoveLanded) {
  Board({"BBBB"});
  PiecesAsPlainChips({"CrossBombV"});
  // The highest movementID marks the chip moved last and decides which cell gets the piece.
  // Without the 20 set below, the piece would go to x = 3, whose 13 would be the highest.
  for (int x = 0; x < 4; ++x) At(x, 0)->movementID = 10 + x;
  At(1, 0)->movementID = 20;  // the chip the player moved
  Chip* moved = At(1, 0);
  Resolve();
  EXPECT_EQ(session->state.score, 60);
  EXPECT_TRUE(moved->destroying);
  Chip* piece = At(1, 0);
  ASSERT_NE(piece, moved);
  EXPECT_EQ(piece->object().name, "SimpleChipBlue");  // in the match's colour
  EXPECT_FALSE(piece->destroying);
  EXPECT_EQ(moved->parentCell, nullptr);  // it finishes its destruction off the cell
  for (int x : {0, 2, 3}) EXPECT_EQ(At(x, 0)->object().name, "Chip_2") << x;
}

// The board of a bomb formed over a branch: the branch takes the hit of its chip, which
// stays; the piece goes to a chip that really leaves, and no chip is left without a cell.
TEST_F(ResolutionTest, APieceNeverTakesTheCellOfAChipABlockerKept) {
  Board({"BBBB"});
  PiecesAsPlainChips({"CrossBombV"});
  Cell& wrapped = CellAt(1, 0);
  Branch& branch = Scene::Create("Branch", &wrapped.object()).Add<Branch>();
  branch.cell = &wrapped;
  wrapped.block = &branch;
  for (int x = 0; x < 4; ++x) At(x, 0)->movementID = 10 + x;
  Chip* kept = At(1, 0);
  kept->movementID = 20;  // the most recent, under the branch
  Resolve();
  EXPECT_EQ(At(1, 0), kept) << "the chip the branch kept owns its cell";
  EXPECT_EQ(kept->parentCell.get(), wrapped.chipHolder.get());
  EXPECT_FALSE(kept->destroying);
  EXPECT_EQ(At(3, 0)->object().name, "SimpleChipBlue") << "the piece, where the next most recent chip left";
  // Searches the scene rather than the cells, because a chip that lost its cell could not be found
  // through them.
  for (const Chip* c : Scene::FindAll<Chip>())
    EXPECT_TRUE(c->destroying || c->cell()) << "a chip without a cell that is not leaving";
}

TEST_F(ResolutionTest, FourDownUsesTheRuleAcross) {
  // By the shape table a column of four asks for CrossBombH. The session is given only CrossBombV,
  // so no piece is made and the four original chips stay in their cells, destroying.
  Board({"B", "B", "B", "B"});
  PiecesAsPlainChips({"CrossBombV"});  // the across rule's piece is missing
  Resolve();
  EXPECT_EQ(Destroyed(), 4);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(At(0, y)->object().name, "Chip_2") << y;
}

TEST_F(ResolutionTest, SpecialPiecesInTheLineGoOffAndThePieceGoesToAPlainChip) {
  Board({"RRRR"});
  PiecesAsPlainChips({"CrossBombV"});
  Chip* bomb = At(3, 0);
  bomb->chipType = "SimpleBomb";
  bomb->powerId = 1;
  bomb->movementID = 9;  // most recent, but no plain chip
  At(0, 0)->movementID = 5;
  Resolve();
  EXPECT_TRUE(bomb->destroying);
  EXPECT_EQ(At(3, 0), bomb);
  EXPECT_EQ(At(0, 0)->object().name, "SimpleChipRed");
}

TEST_F(ResolutionTest, ALineOfSpecialPiecesMakesNoPiece) {
  Board({"RRRR"});
  PiecesAsPlainChips({"CrossBombV"});
  std::vector<Chip*> line;
  for (int x = 0; x < 4; ++x) {
    line.push_back(At(x, 0));
    line.back()->chipType = "SimpleBomb";
  }
  // With no plain chip in the line there is no cell to give the piece, so the four are destroyed
  // in place and nothing is made.
  Resolve();
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(At(x, 0), line[static_cast<size_t>(x)]);
    EXPECT_TRUE(line[static_cast<size_t>(x)]->destroying);
  }
}

}  // namespace
}  // namespace match_test

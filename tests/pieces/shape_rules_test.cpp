/*
 * Lays one match of a given shape on an otherwise matchless board, runs the session's match finder
 * and matcher by hand, and checks the piece left behind, its place, its colour and the score. The
 * rules come from the session template loaded by the fixture, so a change there can fail these
 * cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/cross_bomb.h"
#include "special_pieces_fixture.h"

namespace pieces_test {
namespace {

// The shipped shape rules: which piece a match of each shape leaves, and where.
struct ShapeCase {
  const char* name;
  std::vector<std::pair<int, int>> cells;  // the match, of colour 1, on a board of colours 2 to 4
  std::pair<int, int> moved;               // the chip that moved last, where the piece goes
  const char* chipType;
  int powerId;
  bool h, v;  // a line bomb's directions
};

class ShapeRulesTest : public SpecialPiecesTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeRulesTest, AMatchLeavesThePieceItsShapeNames) {
  const ShapeCase& c = GetParam();
  Build(7, 7);
  for (const auto& [x, y] : c.cells) Plain(x, y, 1);
  // The other ids step by 1 along x and by 2 along y, modulo 3, so neighbours differ: (0,0) gets
  // 2, (1,0) gets 3 and (0,1) gets 4. Colour 1 stays with the shape alone.
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 7; ++y)
      if (!CellAt(x, y).GetChip()) Plain(x, y, 2 + (x + 2 * y) % 3);
  Frames(1);
  CellAt(c.moved.first, c.moved.second).GetChip()->movementID = 1000;

  // Both steps run without a frame between them, so the new piece must already stand in the cell
  // when it is read back.
  std::vector<Solution> found = session->matches.FindSolutions();
  session->matches.MatchSolutions(found);
  Chip* made = CellAt(c.moved.first, c.moved.second).GetChip();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->chipType, c.chipType);
  EXPECT_EQ(made->powerId, c.powerId);
  if (made->chipType != "ColorBomb") {
    EXPECT_EQ(made->id, 1) << "in the match's colour";
  }
  if (c.powerId == 2) {
    EXPECT_EQ(made->object().Get<CrossBomb>()->h, c.h);
    EXPECT_EQ(made->object().Get<CrossBomb>()->v, c.v);
  }
  // Four chips score 4 x 15 = 60 and five score 5 x 24 = 120.
  EXPECT_EQ(session->state.score, static_cast<int>(c.cells.size()) * (c.cells.size() == 4 ? 15 : 24));
  Frames(20);
  EXPECT_TRUE(BoardIsConsistent(true));
}

// A row of four leaves a vertical bomb and a column a horizontal one. The moved chip belongs to
// the match in each case, but need not be where the arms meet: the T's piece goes to its foot at
// (2,1), not to (2,3).
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRulesTest,
    ::testing::Values(
        ShapeCase{"FourAcross", {{1, 3}, {2, 3}, {3, 3}, {4, 3}}, {2, 3}, "CrossBomb", 2, false, true},
        ShapeCase{"FourDown", {{3, 1}, {3, 2}, {3, 3}, {3, 4}}, {3, 4}, "CrossBomb", 2, true, false},
        ShapeCase{"FiveInALine", {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, {4, 3}, "ColorBomb", 3, false, false},
        ShapeCase{"L", {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}}, {1, 1}, "SimpleBomb", 1, false, false},
        ShapeCase{"T", {{1, 3}, {2, 3}, {3, 3}, {2, 2}, {2, 1}}, {2, 1}, "SimpleBomb", 1, false, false},
        ShapeCase{"Cross", {{1, 3}, {2, 3}, {3, 3}, {2, 2}, {2, 4}}, {2, 4}, "SimpleBomb", 1, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pieces_test

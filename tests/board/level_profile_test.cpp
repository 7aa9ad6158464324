/*
 * Checks a level record on its own, with no engine runtime: the values a new one starts with, how
 * a cell's (x, y) becomes an index into flat grids, which indexes are refused, and what a clone
 * shares with its source. The grids are 18 by 18 whatever width and height say, and entry y * 18 +
 * x holds cell (x, y). Some checks pair an accessor with the raw array, so a change of layout
 * shows up here.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "board/level_profile.h"

namespace {

TEST(LevelProfileTest, ConstructedRecordIsANineByNineScoreLevel) {
  LevelProfile p;
  EXPECT_EQ(p.levelID, 0);
  EXPECT_EQ(p.level, 0);
  EXPECT_EQ(p.width, 9);
  EXPECT_EQ(p.height, 9);
  EXPECT_EQ(p.chipCount, 6);
  EXPECT_EQ(p.targetColorCount, 30);
  EXPECT_EQ(p.targetSugarDropsCount, 0);
  EXPECT_EQ(p.firstStarScore, 100);
  EXPECT_EQ(p.secondStarScore, 200);
  EXPECT_EQ(p.thirdStarScore, 300);
  EXPECT_EQ(p.buttonPortion, 0);
  EXPECT_EQ(p.target, FieldTarget::None);
  EXPECT_EQ(p.limitation, Limitation::Moves);
  EXPECT_EQ(p.moveCount, 30);
  EXPECT_EQ(p.duration, 100);
  EXPECT_TRUE(p.MapCenterPosition.empty());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p.GetTargetCount(i), 0);
  for (int y = 0; y < LevelProfile::maxSize; ++y)
    for (int x = 0; x < LevelProfile::maxSize; ++x) {
      SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
      EXPECT_TRUE(p.GetCell(x, y));
      EXPECT_EQ(p.GetGenerator(x, y), y == 0);
      EXPECT_EQ(p.GetSugarDrop(x, y), y == 17);  // no exit inside the default 9 rows
      // An OR is 0 only if every value in it is 0, so one check covers eight grids at this cell.
      EXPECT_EQ(p.GetChip(x, y) | p.GetGravity(x, y) | p.GetTeleport(x, y) | p.GetBlock(x, y) | p.GetPowerup(x, y) |
                    p.GetJelly(x, y) | p.GetWood(x, y) | p.GetWeedGold(x, y),
                0);
      EXPECT_FALSE(p.GetWallV(x, y) || p.GetWallH(x, y) || p.GetBorderV(x, y) || p.GetBorderH(x, y));
    }
}

TEST(LevelProfileTest, AccessorsReadTheFlatEntry) {
  LevelProfile p;
  // Row 2, column 3 is 2 * 18 + 3 = 39; the last cell, (17, 17), is 17 * 18 + 17 = 323.
  p.chip[39] = 5;
  EXPECT_EQ(p.GetChip(3, 2), 5);
  p.SetChip(17, 17, 99);
  EXPECT_EQ(p.chip[323], 99);
  p.SetBorderH(1, 0, true);
  EXPECT_TRUE(p.borderH[1]);
  // The flat index is what counts: column 20 of row 0 is entry 20, cell (2, 1).
  p.SetBlock(20, 0, 3);
  EXPECT_EQ(p.GetBlock(2, 1), 3);
}

TEST(LevelProfileTest, AccessorsRefuseEntriesOutsideTheGrid) {
  LevelProfile p;
  // Row 18 would begin at entry 18 * 18 = 324, one past the last.
  EXPECT_THROW(p.GetCell(0, 18), std::out_of_range);
  EXPECT_THROW(p.SetChip(-1, 0, 1), std::out_of_range);
  EXPECT_THROW(p.GetTeleport(0, 1 << 30), std::out_of_range);  // no overflow into range
  EXPECT_THROW(p.GetTargetCount(6), std::out_of_range);
  // Sugar exits read false past the last row instead.
  EXPECT_FALSE(p.GetSugarDrop(0, 18));
  EXPECT_FALSE(p.GetSugarDrop(5, 40));
  // The leniency covers the far end only: a negative entry still throws.
  EXPECT_THROW(p.GetSugarDrop(-1, 0), std::out_of_range);
}

TEST(LevelProfileTest, CloneCopiesScalarsAndSharesGrids) {
  LevelProfile p;
  // The values set here differ from the defaults, so a field the clone failed to copy would show.
  p.levelID = 77;
  p.level = 4;
  p.MapCenterPosition = "12,3";
  p.width = 5;
  p.height = 7;
  p.chipCount = 4;
  p.targetColorCount = 12;
  p.targetSugarDropsCount = 2;
  p.firstStarScore = 10;
  p.secondStarScore = 20;
  p.thirdStarScore = 30;
  p.buttonPortion = 0.5f;
  p.target = FieldTarget::Chest;
  p.limitation = Limitation::Time;
  p.moveCount = 9;
  p.duration = 60;

  LevelProfile c = p.GetClone();
  // The ID is the exception: the source has 77, the clone the default 0.
  EXPECT_EQ(c.levelID, 0);
  EXPECT_EQ(c.level, 4);
  EXPECT_EQ(c.MapCenterPosition, "12,3");
  EXPECT_EQ(c.width, 5);
  EXPECT_EQ(c.height, 7);
  EXPECT_EQ(c.chipCount, 4);
  EXPECT_EQ(c.targetColorCount, 12);
  EXPECT_EQ(c.targetSugarDropsCount, 2);
  EXPECT_EQ(c.firstStarScore, 10);
  EXPECT_EQ(c.secondStarScore, 20);
  EXPECT_EQ(c.thirdStarScore, 30);
  EXPECT_EQ(c.buttonPortion, 0.5f);
  EXPECT_EQ(c.target, FieldTarget::Chest);
  EXPECT_EQ(c.limitation, Limitation::Time);
  EXPECT_EQ(c.moveCount, 9);
  EXPECT_EQ(c.duration, 60);

  // Written through the clone and read back from the source: editing a clone's grids or target
  // counts edits the original's too.
  c.SetJelly(2, 3, 1);
  c.SetCell(0, 0, false);
  c.SetTargetCount(1, 15);
  EXPECT_EQ(p.GetJelly(2, 3), 1);
  EXPECT_FALSE(p.GetCell(0, 0));
  EXPECT_EQ(p.GetTargetCount(1), 15);
  c.width = 3;  // scalars are the clone's own
  EXPECT_EQ(p.width, 5);
}

TEST(LevelProfileTest, TwoRecordsDoNotShare) {
  LevelProfile a, b;
  a.SetChip(1, 1, 4);
  EXPECT_EQ(b.GetChip(1, 1), 0);
}

}  // namespace

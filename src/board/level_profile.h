#pragma once
// One level as authored: board size and shape, colours in play, goal and limit, star scores
// and fifteen 18 x 18 grids of what each cell starts with. Grids are in record coordinates:
// x from the left, y from the top (record row 0 is the board's top row); cell (x, y) is
// entry y * 18 + x. A clone shares its grids with the source.
#include <string>

#include "board/level_goal.h"
#include "board/shared_array.h"
#include "engine/world.h"

class LevelProfile {
 public:
  static constexpr int maxSize = 18;
  static constexpr int cellCount = maxSize * maxSize;
  template <class T>
  using Grid = SharedArray<T, cellCount>;

  // The registered record of the level being or last played; null until one is chosen.
  static inline engine::PerWorld<LevelProfile*> main{nullptr};

  LevelProfile();
  LevelProfile(LevelProfile&&) noexcept = default;
  LevelProfile& operator=(LevelProfile&&) noexcept = default;
  LevelProfile& operator=(const LevelProfile&) = delete;

  int levelID = 0;  // carried, not read
  int level = 0;    // set from the record's place in the pack at registration
  std::string MapCenterPosition;  // carried, not read; empty for none
  int width = 9;
  int height = 9;
  int chipCount = 6;
  int targetColorCount = 30;  // carried, not read
  int targetSugarDropsCount = 0;
  int firstStarScore = 100;
  int secondStarScore = 200;
  int thirdStarScore = 300;
  float buttonPortion = 0;  // carried, not read
  FieldTarget target = FieldTarget::None;
  Limitation limitation = Limitation::Moves;
  int moveCount = 30;
  int duration = 100;
  SharedArray<int, 6> countOfEachTargetCount;  // per colour label, for the Color goal

  Grid<bool> slot{true};  // the cell exists
  Grid<int> gravity;      // 0 down, 1 left, 2 up, 3 right, other: the cell template's
  Grid<bool> generator;   // true on row 0
  Grid<int> teleport;     // n > 0: to the cell numbered n = y * 18 + x + 1
  Grid<bool> sugarDrop;   // true on row 17
  Grid<int> chip;         // -1 none, 0 random, 1..6 colour label + 1, 9 stone, 99 sugar
  Grid<int> jelly;
  Grid<int> Wood;
  Grid<int> WeedGold;
  Grid<int> block;    // 0 none, 1..3 Block, 4 Weed, 5 Branch, 6..9 Chest
  Grid<int> powerup;  // a levelEditorID of the powerup catalogue
  Grid<bool> wallV;   // carried, not read
  Grid<bool> wallH;   // carried, not read
  Grid<bool> borderV;  // between (x, y) and (x + 1, y)
  Grid<bool> borderH;  // between record rows y and y + 1

  // Every field but levelID (left 0); the grids and target counts are shared, not copied.
  LevelProfile GetClone() const;

  // Entry index of (x, y); the accessors throw std::out_of_range outside 0..323.
  static int64_t Index(int x, int y) { return static_cast<int64_t>(y) * maxSize + x; }

  bool GetCell(int x, int y) const { return slot[Index(x, y)]; }
  void SetCell(int x, int y, bool v) { slot[Index(x, y)] = v; }
  int GetGravity(int x, int y) const { return gravity[Index(x, y)]; }
  void SetGravity(int x, int y, int v) { gravity[Index(x, y)] = v; }
  bool GetGenerator(int x, int y) const { return generator[Index(x, y)]; }
  void SetGenerator(int x, int y, bool v) { generator[Index(x, y)] = v; }
  int GetTeleport(int x, int y) const { return teleport[Index(x, y)]; }
  void SetTeleport(int x, int y, int v) { teleport[Index(x, y)] = v; }
  // False past the last row (index 324 and up) instead of throwing.
  bool GetSugarDrop(int x, int y) const { return Index(x, y) >= cellCount ? false : sugarDrop[Index(x, y)]; }
  void SetSugarDrop(int x, int y, bool v) { sugarDrop[Index(x, y)] = v; }
  int GetChip(int x, int y) const { return chip[Index(x, y)]; }
  void SetChip(int x, int y, int v) { chip[Index(x, y)] = v; }
  int GetJelly(int x, int y) const { return jelly[Index(x, y)]; }
  void SetJelly(int x, int y, int v) { jelly[Index(x, y)] = v; }
  int GetWood(int x, int y) const { return Wood[Index(x, y)]; }
  void SetWood(int x, int y, int v) { Wood[Index(x, y)] = v; }
  int GetWeedGold(int x, int y) const { return WeedGold[Index(x, y)]; }
  void SetWeedGold(int x, int y, int v) { WeedGold[Index(x, y)] = v; }
  int GetBlock(int x, int y) const { return block[Index(x, y)]; }
  void SetBlock(int x, int y, int v) { block[Index(x, y)] = v; }
  int GetPowerup(int x, int y) const { return powerup[Index(x, y)]; }
  void SetPowerup(int x, int y, int v) { powerup[Index(x, y)] = v; }
  bool GetWallV(int x, int y) const { return wallV[Index(x, y)]; }
  void SetWallV(int x, int y, bool v) { wallV[Index(x, y)] = v; }
  bool GetWallH(int x, int y) const { return wallH[Index(x, y)]; }
  void SetWallH(int x, int y, bool v) { wallH[Index(x, y)] = v; }
  bool GetBorderV(int x, int y) const { return borderV[Index(x, y)]; }
  void SetBorderV(int x, int y, bool v) { borderV[Index(x, y)] = v; }
  bool GetBorderH(int x, int y) const { return borderH[Index(x, y)]; }
  void SetBorderH(int x, int y, bool v) { borderH[Index(x, y)] = v; }

  int GetTargetCount(int index) const { return countOfEachTargetCount[index]; }
  void SetTargetCount(int index, int value) { countOfEachTargetCount[index] = value; }

 private:
  // Copies share the grids; only GetClone makes one, so no copy happens by accident.
  LevelProfile(const LevelProfile&) = default;
};

#pragma once
// The working copy of the level being played, in board coordinates. While the board is
// built the grids hold the record's codes; during play `chips` and `powerUps` mirror what
// each cell owns (kept by the cells' holders), for the move search.
#include <array>

#include "board/field_grid.h"

class Field {
 public:
  Field(int w, int h);

  int width = 0;
  int height = 0;
  int chipCount = 0;
  FieldGrid<bool> cells;
  FieldGrid<int> teleport;
  FieldGrid<bool> generator;
  FieldGrid<bool> sugarDrop;
  FieldGrid<int> chips;     // during play: the id of the chip each cell owns, -1 for none
  FieldGrid<int> powerUps;  // during play: the powerId of the chip set into each cell
  FieldGrid<int> blocks;
  FieldGrid<int> jellies;
  FieldGrid<int> weedGolds;
  FieldGrid<int> wood;
  FieldGrid<bool> wallsH;
  FieldGrid<bool> wallsV;
  FieldGrid<bool> bordersH;
  FieldGrid<bool> bordersV;

  // Chip codes while the board is built: stone and sugar keep their codes to the end.
  static constexpr int stoneCode = 9;
  static constexpr int sugarCode = 99;
  // Draws of one cell's colour before giving up on differing from every neighbour: with
  // few colours a cell can be surrounded by all of them.
  static constexpr int maxColourDraws = 64;

  bool GetCell(int x, int y) const { return cells.Contains(x, y) && cells(x, y); }
  int GetChip(int x, int y) const { return chips.Contains(x, y) ? chips(x, y) : 0; }

  // A random colour label (1..chipCount) for a cell that is to get one; with unmatching it
  // differs from the four straight neighbours, or, when that takes too many draws, makes no
  // straight run of three (any colour when even that is impossible).
  void NewRandomChip(int x, int y, bool unmatching);
  // Turns the record's chip codes into colour ids (0..5), -1, stone or sugar: random cells
  // get their colours, the labels go through a new colour mask (stored with the session).
  void FirstChipGeneration();
  // The mask of the last FirstChipGeneration: label -> colour id, one cycle through all six.
  std::array<int, 6> colorMask{0, 1, 2, 3, 4, 5};

 private:
  bool SameAsNeighbour(int x, int y, int code) const;
  bool MakesRunOfThree(int x, int y, int code) const;
};

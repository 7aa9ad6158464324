#pragma once
// The working copy of the level being played, in board coordinates. While the board is
// built the grids hold the record's codes; during play `chips` and `powerUps` mirror what
// each cell owns (kept by the cells' holders), for the move search.
#include "board/field_grid.h"

class Field {
 public:
  Field(int w, int h);

  int width = 0;
  int height = 0;
  int chipCount = 0;
  FieldGrid<bool> slots;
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
  FieldGrid<bool> bodersH;
  FieldGrid<bool> bodersV;

  bool GetSlot(int x, int y) const { return slots.Contains(x, y) && slots(x, y); }
  int GetChip(int x, int y) const { return chips.Contains(x, y) ? chips(x, y) : 0; }
};

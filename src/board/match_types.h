#pragma once
// What the board's match analysis and the session's resolver, move search and hint share:
// a match through a cell, a swap the player could make, and the authored catalogue's shape
// rules and special pieces.
#include <optional>
#include <string>
#include <vector>

#include "engine/ref.h"

class Chip;

// One match through a cell: the centre chip first, then the runs right, left, up, down.
struct Solution {
  int count = 0;
  int goalValue = 0;
  int id = 0;
  std::vector<engine::Ref<Chip>> chips;
  int x = 0;
  int y = 0;
  bool v = false;
  bool h = false;
  bool q = false;
};

// One swap of two neighbouring cells the player could make, and what it is worth.
struct Move {
  int fromX = 0;  // the left (across) or lower (up) cell
  int fromY = 0;
  int toX = 0;  // its right or upper neighbour
  int toY = 0;
  std::optional<Solution> solution;  // the better of the two matches the swap makes
  int goalValue = 0;
};

// One shape rule of the authored catalogue: which special piece a match of four or more
// leaves.
struct ShapeRule {
  int priority = 0;
  std::string powerup;
  bool horizontal = true;
  bool vertical = true;
  bool square = false;
  int minCount = 4;
  std::string tag;
};

// One special piece of the authored catalogue.
struct PieceEntry {
  std::string name;
  std::string contentName;  // template name prefix
  bool color = true;        // the template name carries the colour name
  int levelEditorID = 0;
  std::string levelEditorName;
};

#pragma once
// What destroying a chip is worth for the level's goal, from what the rating needs to know of
// its cell. The one valuation behind the move search, the hint, the ladybird's aim and the
// goal player's look ahead, whether the cell is the live board's or a copy's: each fills a
// CellForGoal its own way and asks here.
#include <array>

#include "board/level_goal.h"

struct CellForGoal {
  int powerId = 0;  // of the chip destroyed there
  int colour = -1;
  bool jelly = false;
  int wood = 0;                // levels of wood under it
  int blockersBeside = 0;      // blockers in the four cells beside it
  int goalBlockersBeside = 0;  // of those, the goal's own: weed, or a chest that holds nothing
  int sugarAbove = 0;          // sugar chips its going lets fall
  bool streamReachesExit = false;  // and its cell's stream leads to a sugar exit
};

struct GoalRules {
  FieldTarget target = FieldTarget::None;
  std::array<int, 6> wanted{};  // chips of each colour still to collect
};

// On top of 1 for the chip itself.
int RateChip(const GoalRules& rules, const CellForGoal& cell);
// A match or a blast that takes `cells` cells, `golden` of them on gold: on a gold level one
// golden cell gilds the rest.
int RateGoldSpread(const GoalRules& rules, int cells, int golden);

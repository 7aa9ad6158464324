#pragma once
// The match analysis over one look at the board. A live look asks the cell registry at each
// step (one cell's analysis); a snapshot takes every cell's chip once and serves a whole
// pass of the solution routine from it, which is what keeps the per-frame pass cheap.
// Chips' colours and states are read as they stand either way.
#include <optional>
#include <vector>

#include "session/session_assistant.h"

class Chip;
class Field;
class Cell;
class ChipHolder;

// What taking these chips together is worth for the goal on top of each chip's own value:
// gold spreads over a match or blast that touches it.
int MatchGoalBonus(const ChipList& chips);

class MatchBoard {
 public:
  // Without a field the walks are not bounded by its rectangle and nothing is taken ahead.
  MatchBoard(const Field* field, bool snapshot);

  std::optional<SessionAssistant::Solution> Analyse(const ChipHolder& holder) const;
  // Keeps a snapshot in step with a trial swap of two cells' chips (the move search's).
  void Exchange(int ax, int ay, int bx, int by);

  struct Spot {
    Cell* cell = nullptr;
    Chip* chip = nullptr;
  };

 private:
  Spot At(int x, int y) const;
  std::optional<SessionAssistant::Solution> AnalyseAs(const Cell& cell, Chip& centre) const;

  const Field* field_;
  std::vector<Spot> cells_;  // by y * width + x, when taken as a snapshot
};

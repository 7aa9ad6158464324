#pragma once
// The move search: every swap of two neighbouring cells is tried in the cell model, and
// the matches it would make rate it. Special pieces that mix are worth a swap of their own.
#include <vector>

#include "board/match_types.h"

class MoveSearch {
 public:
  // Every useful swap on the board now, across pairs first, then up pairs, each by x then
  // y; not sorted. Empty without a level or with the board builder switched off.
  std::vector<Move> FindMoves() const;
  // Exchanges the chips of the move's two cells in the cell model only (no animation, no
  // counters, the chips' pictures stay); a second call undoes it. Nothing unless both
  // cells hold a chip.
  static void TrialSwap(const Move& move);
};

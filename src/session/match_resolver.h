#pragma once
// Collecting the board's matches and resolving the best of them that do not overlap: the
// chips are scored and destroyed, gold spreads over them, and a match of four or more
// leaves the special piece its shape rule names.
#include <vector>

#include "board/match_types.h"

class PlayState;

class MatchResolver {
 public:
  // The shape rules are the session's authored catalogue, sorted by priority.
  MatchResolver(PlayState& state, const std::vector<ShapeRule>& rules) : state_(state), rules_(rules) {}

  // One match per existing cell, in the order the scene lists the chip holders.
  std::vector<Solution> FindSolutions() const;
  // Resolves the best non-overlapping matches of the list, which is reordered in place;
  // nothing while a shuffle is under way.
  void MatchSolutions(std::vector<Solution>& solutions);
  // The shape rule a match of four or more makes its piece by; null when none fits.
  const ShapeRule* GetCombination(const Solution& solution) const;

 private:
  PlayState& state_;
  const std::vector<ShapeRule>& rules_;
};

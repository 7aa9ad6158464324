#pragma once
// The shuffle: a board that has settled with no move left is shuffled until it has a move
// and no match lies ready (a ready match is broken by moving one of its chips away, not
// resolved). A board that no shuffle can help is given up after 101 passes.
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"

class Cell;
class LevelEnd;
class MatchResolver;
class MoveSearch;
class PlayState;

class Shuffle {
 public:
  Shuffle(PlayState& state, const MoveSearch& moves, const MatchResolver& matches, LevelEnd& end)
      : state_(state), moves_(moves), matches_(matches), end_(end) {}

  // Once the board has settled with no move left, shuffles it until it has one and no
  // match lies ready; a board no shuffle can help is lost after 101 passes.
  engine::Routine ShuffleRoutine();
  // f: shuffle even when a move exists.
  engine::Routine Run(bool f);
  // One pass of random exchanges over the cells: sugar and stones stay where they are.
  void RawShuffle(const std::vector<engine::Ref<Cell>>& cells);

 private:
  PlayState& state_;
  const MoveSearch& moves_;
  const MatchResolver& matches_;
  LevelEnd& end_;
};

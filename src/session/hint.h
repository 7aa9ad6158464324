#pragma once
// The hint: once the board has been still for five seconds, the chips of the match of a move
// that serves the goal best (one of them, drawn, when several rate alike) flash until
// something happens on the board.
#include "engine/routine.h"

class MoveSearch;
class PlayState;

class Hint {
 public:
  Hint(PlayState& state, const MoveSearch& moves) : state_(state), moves_(moves) {}

  // After five seconds of a still board, the chips of the match of a best-rated move flash;
  // once per board generation.
  engine::Routine ShowingHintRoutine();
  void ShowHint();

 private:
  PlayState& state_;
  const MoveSearch& moves_;
};

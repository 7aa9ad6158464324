#include "board/piece_matching.h"

#include "board/play_state.h"

void PieceMatching::Set(bool value) {
  if (matching_ == value) return;  // a second start would leave a share nobody gives back
  matching_ = value;
  if (PlayState* s = PlayState::Current()) s->SetMatching(s->matching() + (value ? 1 : -1));
}

void PieceMatching::Release() {
  if (matching_) Set(false);
}

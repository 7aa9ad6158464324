/*
 * Stops play on Hold and resumes it on Release only while the board folder is the one seen at Hold
 * and still active.
 */
#include "pieces/play_pause.h"

#include "board/cell.h"
#include "board/play_state.h"

void PlayPause::Hold() {
  PlayState* s = PlayState::Current();
  if (!s) return;
  s->isPlaying = false;
  held_ = true;
  board_ = Cell::folder();
  hadBoard_ = board_.get() != nullptr;
}

void PlayPause::Release() {
  if (!held_) return;
  held_ = false;
  engine::Object* board = board_.get();
  // A board destroyed since Hold reads as null here and would match an equally missing folder
  // below.
  if (hadBoard_ && !board) return;
  if (board != Cell::folder().get() || (board && (board->destroying() || !board->activeInHierarchy()))) return;
  if (PlayState* s = PlayState::Current()) s->isPlaying = true;
}

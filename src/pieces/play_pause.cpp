#include "pieces/play_pause.h"

#include "board/cell.h"
#include "session/session_assistant.h"

void PlayPause::Hold() {
  SessionAssistant* s = SessionAssistant::main;
  if (!s) return;
  s->isPlaying = false;
  held_ = true;
  board_ = Cell::folder;
  hadBoard_ = board_.get() != nullptr;
}

void PlayPause::Release() {
  if (!held_) return;
  held_ = false;
  engine::Object* board = board_.get();
  if (hadBoard_ && !board) return;
  if (board != Cell::folder.get() || (board && (board->destroying() || !board->activeInHierarchy()))) return;
  if (SessionAssistant* s = SessionAssistant::main) s->isPlaying = true;
}

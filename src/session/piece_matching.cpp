/*
 * Passes a piece's matching flag on to the session's shared counter in steps of one.
 */
#include "session/piece_matching.h"

#include "session/session_assistant.h"

void PieceMatching::Set(bool value) {
  mMatching = value;
  if (SessionAssistant* s = SessionAssistant::main) s->SetMatching(s->matching() + (value ? 1 : -1));
}

void PieceMatching::Release() {
  if (mMatching) Set(false);
}

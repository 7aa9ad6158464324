/*
 * Clears a level's counters at its start, holds the count of working pieces at zero or above, and
 * judges stillness from the match picture.
 */
#include "board/play_state.h"

#include "board/level_profile.h"
#include "board/match_board.h"
#include "engine/component.h"

void PlayState::Reset(const LevelProfile* level) {
  animate = 0;
  matching_ = 0;
  stars = 0;
  eventCount = 0;
  lastMovementId = 0;
  swapEvent = 0;
  score = 0;
  isPlaying = false;
  if (level) {
    movesCount = level->moveCount;
    timeLeft = static_cast<float>(level->duration);
  }
  countOfEachTargetCount = {};
  reachedTheTarget = false;
  outOfLimit = false;
  targetRoutineIsOver = false;
  limitationRoutineIsOver = false;
}

void PlayState::SetMatching(int value) {
  // Only a share handed back after a reset could take it below zero.
  matching_ = value < 0 ? 0 : value;
}

// isPlaying is tested first, so outside play the match picture is not brought up to date.
bool PlayState::CanIAnimate() const { return isPlaying && MatchBoard::Current().AtRest(); }

bool PlayState::Live() const { return holder_ && holder_->isActiveAndEnabled(); }

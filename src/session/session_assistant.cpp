#include "session/session_assistant.h"

#include <algorithm>

#include "board/level_profile.h"
#include "session/animation_assistant.h"
#include "session/match_board.h"

void SessionAssistant::Awake() {
  main = this;
  std::ranges::stable_sort(combinations, {}, &Combinations::priority);
}

void SessionAssistant::OnDestroy() {
  if (main == this) main = nullptr;
}

void SessionAssistant::SetMatching(int value) {
  // Only a share handed back after a reset could take it below zero.
  matching_ = value < 0 ? 0 : value;
}

void SessionAssistant::Reset() {
  SessionAssistant* s = main;
  if (!s) return;
  s->animate = 0;
  s->matching_ = 0;
  s->stars = 0;
  s->eventCount = 0;
  s->lastMovementId = 0;
  s->swapEvent = 0;
  s->score = 0;
  s->isPlaying = false;
  if (const LevelProfile* level = LevelProfile::main) {
    s->movesCount = level->moveCount;
    s->timeLeft = static_cast<float>(level->duration);
  }
  s->countOfEachTargetCount = {};
  s->reachedTheTarget = false;
  s->outOfLimit = false;
  s->targetRoutineIsOver = false;
  s->limitationRoutineIsOver = false;
  if (AnimationAssistant::main) AnimationAssistant::main->swapsAllowed = true;
}

bool SessionAssistant::CanIAnimate() const { return isPlaying && MatchBoard::Current().AtRest(); }

std::string SessionAssistant::GetTargetModeName() const {
  if (!LevelProfile::main) return "Unknown";
  switch (LevelProfile::main->target) {
    case FieldTarget::None: return "Target Score";
    case FieldTarget::Jelly: return "Jelly Crush";
    case FieldTarget::Block: return "Block Crush";
    case FieldTarget::Color: return "Color Collection";
    case FieldTarget::SugarDrop: return "Sugar Drop";
    default: return "Unknown";
  }
}

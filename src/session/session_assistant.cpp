/*
 * Makes the waking controller the one the board code finds, and starts a level in two steps:
 * PrepareLevel switches it off and resets the state, then PlayLevel switches it on and starts the
 * session.
 */
#include "session/session_assistant.h"

#include <algorithm>

#include "board/level_profile.h"
#include "session/animation_assistant.h"
#include "session/goal_valuation_setup.h"

void SessionAssistant::Awake() {
  main() = this;
  state.SetHolder(this);
  // Both finders read main() at each call, so they give null once OnDestroy has cleared it.
  PlayState::SetFinder([]() -> PlayState* { return main() ? &main()->state : nullptr; });
  LevelSession::SetFinder([]() -> LevelSession* { return main(); });
  state.pieces = &powerups;
  InstallLiveGoalValuation();
  // GetCombination takes the first rule that fits, so the lowest priority number wins and equal
  // ones keep their authored order.
  std::ranges::stable_sort(combinations, {}, &ShapeRule::priority);
}

void SessionAssistant::OnDestroy() {
  // A controller that woke later keeps its place when an older one goes.
  if (main() == this) main() = nullptr;
}

void SessionAssistant::Reset() {
  SessionAssistant* s = main();
  if (!s) return;
  s->state.Reset(LevelProfile::main());
  if (AnimationAssistant::main()) AnimationAssistant::main()->swapsAllowed = true;
}

void SessionAssistant::PrepareLevel() {
  SetEnabled(false);
  Reset();
}

void SessionAssistant::PlayLevel() {
  SetEnabled(true);
  state.EventCounter();
  if (const LevelProfile* level = LevelProfile::main()) StartSession(level->target, level->limitation);
}

std::string SessionAssistant::GetTargetModeName() const {
  if (!LevelProfile::main()) return "Unknown";
  switch (LevelProfile::main()->target) {
    case FieldTarget::None: return "Target Score";
    case FieldTarget::Jelly: return "Jelly Crush";
    case FieldTarget::Block: return "Block Crush";
    case FieldTarget::Color: return "Color Collection";
    case FieldTarget::SugarDrop: return "Sugar Drop";
    default: return "Unknown";
  }
}

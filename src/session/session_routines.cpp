// The start of play and the routines that drive a level, and the player's way out of it:
// the next level, a restart, back to the map.
#include <vector>

#include "blockers/block.h"
#include "blockers/jelly.h"
#include "blockers/weed.h"
#include "board/field_assistant.h"
#include "board/game_camera.h"
#include "board/game_utils.h"
#include "board/level.h"
#include "board/level_profile.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "session/session_assistant.h"

namespace {

// A swap counts for growth once it has stood this long, and growth waits for the board to
// have been still this long.
constexpr float kGrowthSettle = 0.1f;

void ShowPage(const char* name) {
  if (UIAssistant::main()) UIAssistant::main()->ShowPage(name);
}

bool PanelAnimating() { return Panel::uiAnimation() > 0; }

void RemoveBoard() {
  if (FieldAssistant::main()) FieldAssistant::main()->RemoveField();
}

template <class T>
bool AnyLeft(const std::vector<engine::Ref<T>>& all) {
  for (const engine::Ref<T>& ref : all)
    if (ref) return true;
  return false;
}

bool IsGoal(FieldTarget target) {
  const int value = static_cast<int>(target);
  return value >= static_cast<int>(FieldTarget::None) && value <= static_cast<int>(FieldTarget::Chest);
}

}  // namespace

void SessionAssistant::StartSession(FieldTarget sessionType, Limitation limitationType) {
  StopAllRoutines();
  state.isShuffle = false;
  state.isPlaying = true;
  state.blockCountTotal = static_cast<int>(engine::Scene::FindAll<Block>().size());
  if (limitationType == Limitation::Time) StartRoutine(limits.TimeLimitation());
  if (limitationType == Limitation::Moves) StartRoutine(limits.MovesLimitation());
  if (IsGoal(sessionType)) StartRoutine(goal.TargetSession(goal.GoalTest(sessionType)));
  StartRoutine(end.BaseSession());
  StartRoutine(hint.ShowingHintRoutine());
  StartRoutine(shuffle.ShuffleRoutine());
  StartRoutine(FindingSolutionsRoutine());
  StartRoutine(SpreadRoutine());
}

engine::Routine SessionAssistant::FindingSolutionsRoutine() {
  // Matches are taken while other chips still fall: FindSolutions only counts chips at rest.
  for (;;) {
    if (state.isPlaying) {
      std::vector<Solution> solutions = matches.FindSolutions();
      if (!solutions.empty()) matches.MatchSolutions(solutions);
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine SessionAssistant::SpreadRoutine() {
  Weed::ResetGrowth(state.swapEvent);
  Jelly::ResetGrowth(state.swapEvent);
  int lastSwap = state.swapEvent;
  co_await engine::Seconds{1};

  while (AnyLeft(Weed::all()) || AnyLeft(Jelly::all())) {
    co_await GameUtils::WaitFor([this, &lastSwap] { return lastSwap < state.swapEvent; }, kGrowthSettle);
    lastSwap = state.swapEvent;
    co_await GameUtils::WaitFor([this] { return state.CanIWait(); }, kGrowthSettle);
    // Each kind owes one growth for every swap since it was last broken or grew.
    if (AnyLeft(Weed::all())) Weed::GrowthStep();
    if (AnyLeft(Jelly::all())) Jelly::GrowthStep();
  }
}

void SessionAssistant::PlayNextLevel() {
  if (PanelAnimating() || !LevelProfile::main()) return;
  StopAllRoutines();
  StartRoutine(PlayLevelRoutine(LevelProfile::main()->level + 1));
}

void SessionAssistant::RestartLevel() {
  if (PanelAnimating() || !LevelProfile::main()) return;
  state.isPlaying = false;
  RemoveBoard();
  StopAllRoutines();
  StartRoutine(PlayLevelRoutine(LevelProfile::main()->level));
}

engine::Routine SessionAssistant::PlayLevelRoutine(int level) {
  state.isPlaying = false;
  RemoveBoard();
  while (PanelAnimating()) co_await engine::NextFrame{};
  // Starting the level restarts the session, which ends this routine too.
  Level::LoadLevel(level);
}

void SessionAssistant::Quit() {
  if (PanelAnimating()) return;
  StopAllRoutines();
  StartRoutine(QuitCoroutine());
}

engine::Routine SessionAssistant::QuitCoroutine() {
  state.isPlaying = false;
  if (GameCamera::main() && GameCamera::main()->playing) {
    ShowPage("Field");
    co_await GameCamera::main()->HideFieldRoutine();
    RemoveBoard();
    while (PanelAnimating()) co_await engine::NextFrame{};
  }
  // A board the camera does not show stays until the next level replaces it.
  ShowPage("Loading");
  while (PanelAnimating()) co_await engine::NextFrame{};
  co_await engine::Seconds{0.5};
  ShowPage("LevelList");
}

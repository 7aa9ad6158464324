// The end of a level: on a win the moves or seconds left become bombs, every special piece
// left goes off, and the profile keeps the score and the next level; on a loss the board
// goes and "YouLose" is shown.
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/game_camera.h"
#include "board/game_utils.h"
#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "pieces/color_bomb.h"
#include "pieces/cross_bomb.h"
#include "pieces/ladybird.h"
#include "pieces/rainbow_heart.h"
#include "pieces/simple_bomb.h"
#include "services/audio_assistant.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "session/animation_assistant.h"
#include "session/level_end.h"
#include "session/player_account.h"
#include "session/session_pages.h"

namespace {

// Each bomb made from what is left stands for this many seconds of a time limit.
constexpr float kSecondsPerBomb = 3;
constexpr double kBombInterval = 0.1;
// One special piece goes off, then the board has this long before the next.
constexpr double kBlastInterval = 0.5;
constexpr float kBlastSettle = 0.5f;
constexpr float kWinSettle = 1;

void ShowPage(const char* name) {
  if (UIAssistant::main()) UIAssistant::main()->ShowPage(name);
}

bool PanelAnimating() { return Panel::uiAnimation() > 0; }

int LevelNumber() { return LevelProfile::main() ? LevelProfile::main()->level : 0; }

}  // namespace

engine::Routine LevelEnd::BaseSession() {
  while (!state_.limitationRoutineIsOver && !state_.targetRoutineIsOver) co_await engine::NextFrame{};
  if (!state_.reachedTheTarget) {
    if (GameCamera::main()) co_await GameCamera::main()->HideFieldRoutine();
    ShowLosePopup();
    co_return;
  }

  if (AnimationAssistant::main()) AnimationAssistant::main()->swapsAllowed = false;
  co_await engine::Seconds{0.2};
  if (UIAssistant::main()) UIAssistant::main()->SetPanelVisible("TargetIsReached", true);
  AudioAssistant::Shot("TargetIsReached");
  co_await GameUtils::WaitFor([] { return !PanelAnimating(); }, 0.4f);
  ShowPage("Field");
  co_await BurnLastMovesToPowerups();
  co_await GameUtils::WaitFor([this] { return state_.CanIWait(); }, kWinSettle);
  if (GameCamera::main()) co_await GameCamera::main()->HideFieldRoutine();
  owner_.StartRoutine(YouWin());
  if (PlayerAccount* account = PlayerAccount::Installed()) account->CountWinForAds();
}

engine::Routine LevelEnd::BurnLastMovesToPowerups() {
  co_await CollapseAllPowerups();
  const Limitation limit = LevelProfile::main() ? LevelProfile::main()->limitation : Limitation::Moves;
  int n = 0;
  if (limit == Limitation::Time)
    n = static_cast<int>(std::ceil(state_.timeLeft / kSecondsPerBomb));
  else if (limit == Limitation::Moves)
    n = state_.movesCount;
  // One bomb more than is left: a win with nothing left still gets one.
  while (n >= 0) {
    --n;
    if (state_.movesCount > 0) --state_.movesCount;
    state_.timeLeft = std::max(state_.timeLeft - kSecondsPerBomb, 0.f);
    if (FieldAssistant* field = FieldAssistant::main()) {
      if (engine::Random::Range(0, 2) == 1)
        field->AddPowerup(engine::Random::Range(0, 2) == 1 ? "CrossBombV" : "CrossBombH");
      else
        field->AddPowerup("SimpleBomb");
    }
    co_await engine::Seconds{kBombInterval};
  }
  co_await GameUtils::WaitFor([this] { return state_.CanIWait(); }, kBlastSettle);
  co_await CollapseAllPowerups();
}

engine::Routine LevelEnd::CollapseAllPowerups() {
  co_await GameUtils::WaitFor([this] { return state_.CanIWait(); }, kBlastSettle);
  for (;;) {
    ChipList pieces = FindPowerups();
    for (;;) {
      if (pieces.empty()) {
        co_await GameUtils::WaitFor([this] { return state_.CanIWait(); }, kBlastSettle);
        co_return;
      }
      std::erase_if(pieces, [](const engine::Ref<Chip>& ref) { return !ref || ref->destroying; });
      if (pieces.empty()) break;
      state_.EventCounter();
      Chip* chosen = pieces[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pieces.size())))].get();
      // A piece on its way goes off once it has landed (or another is drawn then).
      if (chosen->move) {
        co_await engine::NextFrame{};
        continue;
      }
      chosen->DestroyChip();
      break;
    }
    co_await engine::Seconds{kBlastInterval};
  }
}

ChipList LevelEnd::FindPowerups() {
  ChipList found;
  for (Chip* c : engine::Scene::FindAll<Chip>()) {
    const engine::Object& o = c->object();
    // An area bomb between its two blasts goes off again by itself once the board is still.
    const SimpleBomb* bomb = o.Get<SimpleBomb>();
    if ((bomb && bomb->level != 0) || o.Get<CrossBomb>() || o.Get<ColorBomb>() || o.Get<RainbowHeart>() ||
        o.Get<Ladybird>())
      found.emplace_back(c);
  }
  return found;
}

void LevelEnd::RecordWin() {
  if (PlayerAccount* account = PlayerAccount::Installed()) account->RecordWin(LevelNumber(), state_.score);
}

engine::Routine LevelEnd::YouWin() {
  AudioAssistant::Shot("YouWin");
  state_.isPlaying = false;
  // The bombs of the show scored on top of what the goal's moment recorded.
  RecordWin();
  if (GameCamera::main()) GameCamera::main()->HideField();
  co_await engine::NextFrame{};
  while (PanelAnimating()) co_await engine::NextFrame{};
  ShowPage("YouWin");
}

void LevelEnd::ShowLosePopup() {
  AudioAssistant::Shot("YouLose");
  state_.isPlaying = false;
  if (GameCamera::main()) GameCamera::main()->HideField();
  pages_.ShowPageWhenStill("YouLose");
}

void LevelEnd::ShowYouWinPopup() {
  PlayerAccount* account = PlayerAccount::Installed();
  if (account && account->KeepBestScore(LevelNumber(), state_.score)) {
    ShowPage("YouWinBestScore");
  } else {
    ShowPage("YouWin");
  }
}

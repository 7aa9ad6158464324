/*
 * Manages what a running booster holds of the shared state (the committed count, the panel
 * animation counter, the play flag) and the taps that feed its routine. Each hold has its own flag
 * in the component, so a release in End followed by another in OnDisable gives it back once.
 * Enabling a TapBooster clears the target and starts Act, which polls target while Update fills it
 * in.
 */
#include "boosters/booster_mode.h"

#include <algorithm>

#include "board/cell.h"
#include "board/control_assistant.h"
#include "board/game_utils.h"
#include "board/play_state.h"
#include "boosters/booster_button.h"
#include "engine/animation.h"
#include "engine/input.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "profile/profile_assistant.h"
#include "services/panel.h"

engine::Routine BoosterMode::WaitStill(float seconds) {
  co_await GameUtils::WaitFor([] { return PlayState::Current() && PlayState::Current()->CanIWait(); }, seconds);
}

void BoosterMode::Spend(const std::string& itemId) {
  if (!ProfileAssistant::main() || !ProfileAssistant::main()->localProfile) return;
  UserProfile& profile = *ProfileAssistant::main()->localProfile;
  profile[itemId] = std::max(0, profile[itemId] - 1);
}

void BoosterMode::ShowAnimation(engine::Object* anim, engine::Vec2 at, float rotation) {
  if (!anim) return;
  anim->transform.SetPosition(at);
  anim->transform.SetRotation(rotation);
  anim->SetActive(true);
  if (auto* clip = anim->Get<engine::Animation>()) clip->Play();
}

bool BoosterMode::AnimationPlaying(engine::Object* anim) {
  // A missing or inactive object counts as finished, so routines that loop on this do not hang
  // once the animation is hidden.
  auto* clip = anim && anim->activeInHierarchy() ? anim->Get<engine::Animation>() : nullptr;
  return clip && clip->IsPlaying();
}

void BoosterMode::Hide(engine::Object* anim) {
  if (anim) anim->SetActive(false);
}

void BoosterMode::Commit() {
  if (committed_) return;
  committed_ = true;
  ++committedCount_();
}

void BoosterMode::Uncommit() {
  if (!committed_) return;
  committed_ = false;
  --committedCount_();
}

void BoosterMode::HoldPanels() {
  if (holdsPanels_) return;
  holdsPanels_ = true;
  ++Panel::uiAnimation();
}

void BoosterMode::ReleasePanels() {
  if (!holdsPanels_) return;
  holdsPanels_ = false;
  // The counter is shared, so the clamp keeps it from going negative if it was lowered elsewhere
  // meanwhile.
  Panel::uiAnimation() = std::max(0, Panel::uiAnimation() - 1);
}

void BoosterMode::PausePlay() {
  if (!PlayState::Current()) return;
  pausedPlay_ = true;
  PlayState::Current()->isPlaying = false;
}

void BoosterMode::ResumePlay() {
  // Only a pause made by this mode is undone; play stopped by something else stays stopped.
  if (!pausedPlay_) return;
  pausedPlay_ = false;
  if (PlayState::Current()) PlayState::Current()->isPlaying = true;
}

void BoosterMode::End(engine::Object* anim) {
  BoosterButton::boosterSelectedId().clear();
  Hide(anim);
  ReleasePanels();
  ResumePlay();
  Uncommit();
  // Comes last: the holds are already released, so an OnDisable set off by this finds the flags
  // clear.
  if (engine::Object* parent = transform().parent()) parent->SetActive(false);
}

void BoosterMode::OnDisable() {
  ReleasePanels();
  ResumePlay();
  Uncommit();
}

void TapBooster::OnEnable() {
  target = nullptr;
  startFrame_ = engine::Time::frameCount();
  if (ControlAssistant::main()) ControlAssistant::main()->SetEnabled(false);
  StartRoutine(Act());
}

void TapBooster::OnDisable() {
  if (ControlAssistant::main()) ControlAssistant::main()->SetEnabled(true);
  BoosterMode::OnDisable();
}

void TapBooster::Update() {
  using engine::EventSystem;
  using engine::Input;
  bool tap = false;
  bool overUI = false;
  if (Input::touchCount() > 0) {
    const engine::Touch touch = Input::GetTouch(0);
    tap = touch.phase == engine::TouchPhase::Ended;
    overUI = EventSystem::IsPointerOverUI(touch.fingerId);
  } else {
    tap = Input::GetMouseButtonDown(0);
    overUI = EventSystem::IsPointerOverUI(EventSystem::kMousePointer);
  }
  // The press that switched the mode on, and presses on the interface, are not taps on the board.
  if (!tap || overUI || engine::Time::frameCount() == startFrame_ || !ControlAssistant::main()) return;
  // A later tap replaces the target even after Act has committed, so a routine must copy it before
  // acting on it.
  target = ControlAssistant::main()->GetCellFromTouch();
}

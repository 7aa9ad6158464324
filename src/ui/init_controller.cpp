/*
 * Runs two fades over one dark cover, with fade_ holding the latest. Start binds the button and
 * begins the fade-in; a press stops that and begins the fade-out, which ends by loading the next
 * scene.
 */
#include "ui/init_controller.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/time.h"

namespace {
constexpr float kFadeSpeed = 2;  // opacity per second: half a second each way
}  // namespace

void InitController::Start() {
  if (engine::Button* button = startBtn.get()) button->onClick.Add(*this, [this] { GoToSelectMapScene(); });
  engine::Screen::SetResolution(1080, 1920, true);
  fade_ = StartRoutine(FadeIn());
}

void InitController::GoToSelectMapScene() {
  // A fade-in still running would pull the opacity the other way.
  fade_.Stop();
  fade_ = StartRoutine(FadeOut());
}

engine::Routine InitController::FadeIn() {
  isIn = true;
  fadeFinish = false;
  // The group is fetched again on each pass because it may be gone after a wait. Without one the
  // loop ends at once, and the sound still plays.
  while (engine::CanvasGroup* group = darkPanelGroup.get()) {
    group->alpha = std::max(0.0f, group->alpha - kFadeSpeed * engine::Time::deltaTime());
    if (group->alpha <= 0) {
      group->object().SetActive(false);
      break;
    }
    co_await engine::EndOfFrame{};
  }
  if (engine::AudioSource* source = audio.get()) source->Play();
  fadeFinish = true;
}

engine::Routine InitController::FadeOut() {
  isIn = false;
  fadeFinish = false;
  // Blocks a second press, which would start the fade-out over.
  if (engine::Button* button = startBtn.get()) button->interactable = false;
  // The fade-in switched the cover off at zero opacity, so it has to come back before it can
  // darken.
  if (engine::CanvasGroup* group = darkPanelGroup.get()) group->object().SetActive(true);
  while (engine::CanvasGroup* group = darkPanelGroup.get()) {
    group->alpha = std::min(1.0f, group->alpha + kFadeSpeed * engine::Time::deltaTime());
    if (group->alpha >= 1) break;
    co_await engine::EndOfFrame{};
  }
  fadeFinish = true;
  engine::Scene::Load(kGameScene);
}

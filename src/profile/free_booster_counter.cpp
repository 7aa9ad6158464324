/*
 * Each fixed step hides the label first and shows it again only while a wait is running, so the
 * ready state needs no hiding of its own.
 */
#include "profile/free_booster_counter.h"

#include <string>

#include "board/game_utils.h"
#include "engine/object.h"
#include "profile/reward_timers.h"
#include "services/linear_animator.h"

void FreeBoosterCounter::FixedUpdate() {
  engine::Text* label = timeTxt.get();
  if (label) label->SetEnabled(false);
  std::optional<engine::DateTime> next = RewardTimers::NextFreeBooster();
  // With no timer stored, the pulse and the scale stay as they are.
  if (!next) return;
  LinearAnimator* pulse = Get<LinearAnimator>();
  if (RewardTimers::StillWaiting(*next)) {
    if (pulse) pulse->SetEnabled(false);
    // Half size while waiting, set after the pulse is off so that it does not compete for the
    // scale.
    transform().localScale = {0.5f, 0.5f};
    if (label) {
      const engine::TimeSpan left = RewardTimers::Remaining(*next);
      label->SetEnabled(true);
      label->text = GameUtils::ToTimerFormat(static_cast<float>(left.TotalSeconds()));
    }
  } else if (pulse) {
    pulse->SetEnabled(true);
  }
}

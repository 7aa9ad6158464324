/*
 * Rewrites the countdown label on every fixed step from the stored daily timer, so it keeps no
 * time of its own.
 */
#include "profile/daily_time_counter.h"

#include <string>

#include "board/game_utils.h"
#include "engine/store.h"
#include "profile/daily_gift.h"
#include "profile/reward_timers.h"

void DailyTimeCounter::Start() {
  // Sets a new ladder without saving; it reaches storage with the next save.
  if (!engine::KeyValueStore::Current().HasKey(RewardTimers::kDailyGiftKey)) DailyGift().Store();
}

void DailyTimeCounter::FixedUpdate() {
  engine::Text* label = timeTxt.get();
  if (!label) return;
  std::optional<engine::DateTime> next = RewardTimers::NextDaily();
  if (next && RewardTimers::StillWaiting(*next)) {
    // 18429 seconds left reads as 5:07:09.
    const engine::TimeSpan left = RewardTimers::Remaining(*next);
    label->text = waitingPrefix + GameUtils::ToTimerFormat(static_cast<float>(left.TotalSeconds()));
  } else {
    label->text = readyText;
  }
}

#pragma once
// The two moments of the next timed reward, kept as date texts in the key-value store apart
// from the profile: the daily gift from a local midnight, the free booster fifteen minutes
// after the last one. A text that does not read back is logged and replaced by a timer
// started now, so a damaged store never hands out an extra reward.
#include <optional>
#include <string>

#include "engine/datetime.h"
#include "engine/timespan.h"

class RewardTimers {
 public:
  static constexpr const char* kDailyGiftKey = "daily_gift";
  static constexpr const char* kNextDailyKey = "next_daily";
  static constexpr const char* kNextFreeBoosterKey = "next_free_booster";
  static constexpr const char* kDailyPattern = "MM/dd/yyyy";
  static constexpr int kFreeBoosterMinutes = 15;
  static constexpr int kClockJumpDays = 7;

  // The stored moment minus local now.
  static engine::TimeSpan Remaining(engine::DateTime moment);
  // At least one whole second is left; a moment in the past is ready.
  static bool StillWaiting(engine::DateTime moment) { return Remaining(moment) >= engine::TimeSpan::FromSeconds(1); }

  // Local midnight of the stored date; none when nothing is stored. A date more than
  // kClockJumpDays past tomorrow was stored by a clock that had jumped ahead, and is brought
  // to tomorrow.
  static std::optional<engine::DateTime> NextDaily();
  // The next gift from the coming local midnight. Like the free booster's, the timer waits
  // in the store for the grant's one save.
  static void StartDailyTimer();
  static bool DailyWaiting();

  // None when nothing is stored. A moment more than fifteen minutes ahead (the clock went
  // back) is brought to fifteen minutes from now.
  static std::optional<engine::DateTime> NextFreeBooster();
  static void StartFreeBoosterTimer();
  static bool FreeBoosterWaiting();
};

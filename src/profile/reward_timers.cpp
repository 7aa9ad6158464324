#include "profile/reward_timers.h"

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/store.h"

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;
using engine::KeyValueStore;
using engine::Log;
using engine::TimeSpan;

namespace {
TimeSpan FreeBoosterPause() { return TimeSpan::FromMinutes(RewardTimers::kFreeBoosterMinutes); }
}  // namespace

TimeSpan RewardTimers::Remaining(DateTime moment) { return moment - Clock::Current().Now(); }

std::optional<DateTime> RewardTimers::NextDaily() {
  KeyValueStore& store = KeyValueStore::Current();
  if (!store.HasKey(kNextDailyKey)) return std::nullopt;
  const std::string text = store.GetString(kNextDailyKey, "");
  if (auto date = DateTime::ParseExact(text, kDailyPattern, DateTimeKind::Local)) return date;
  Log::Warning(std::string(kNextDailyKey) + ": \"" + text + "\" is not a date (MM/dd/yyyy); the next gift waits for midnight");
  StartDailyTimer();
  return Clock::Current().Today().AddDays(1);
}

void RewardTimers::StartDailyTimer() {
  KeyValueStore& store = KeyValueStore::Current();
  store.SetString(kNextDailyKey, Clock::Current().Today().AddDays(1).Format(kDailyPattern));
  store.Save();
}

bool RewardTimers::DailyWaiting() {
  std::optional<DateTime> next = NextDaily();
  return next && StillWaiting(*next);
}

std::optional<DateTime> RewardTimers::NextFreeBooster() {
  KeyValueStore& store = KeyValueStore::Current();
  if (!store.HasKey(kNextFreeBoosterKey)) return std::nullopt;
  const std::string text = store.GetString(kNextFreeBoosterKey, "");
  std::optional<DateTime> moment = DateTime::Parse(text, DateTimeKind::Local);
  if (!moment) {
    Log::Warning(std::string(kNextFreeBoosterKey) + ": \"" + text +
                 "\" is not a date and time (MM/dd/yyyy HH:mm:ss); the free booster waits 15 minutes");
  } else if (Remaining(*moment) > FreeBoosterPause()) {
    Log::Warning(std::string(kNextFreeBoosterKey) + ": " + text + " is more than 15 minutes ahead; waiting 15 minutes from now");
  } else {
    return moment;
  }
  StartFreeBoosterTimer();
  return Clock::Current().Now() + FreeBoosterPause();
}

void RewardTimers::StartFreeBoosterTimer() {
  KeyValueStore& store = KeyValueStore::Current();
  store.SetString(kNextFreeBoosterKey, (Clock::Current().Now() + FreeBoosterPause()).ToString());
  store.Save();
}

bool RewardTimers::FreeBoosterWaiting() {
  std::optional<DateTime> next = NextFreeBooster();
  return next && StillWaiting(*next);
}

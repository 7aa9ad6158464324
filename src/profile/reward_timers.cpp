/*
 * Reads and starts two reward timers kept as text in the key-value store. Reading also repairs: a
 * text that does not parse, or lies too far ahead, is replaced by a fresh timer and saved at once,
 * while starting a timer on its own leaves the save to the caller. The waiting checks go through
 * these reads, so merely asking may write to the store.
 */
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
  // With today 03/10, tomorrow is 03/11 and the last date accepted is 03/18; a stored 03/19 is
  // replaced by 03/11.
  const DateTime tomorrow = Clock::Current().Today().AddDays(1);
  std::optional<DateTime> date = DateTime::ParseExact(text, kDailyPattern, DateTimeKind::Local);
  if (!date) {
    Log::Warning(std::string(kNextDailyKey) + ": \"" + text + "\" is not a date (MM/dd/yyyy); the next gift waits for midnight");
  } else if (*date > tomorrow.AddDays(kClockJumpDays)) {
    // A claim stores tomorrow. A clock set back a little keeps the gift waiting for that day,
    // so turning it back pays nothing; a date weeks ahead was stored while the clock was
    // wrong, and would hold the gift for as long.
    Log::Warning(std::string(kNextDailyKey) + ": " + text + " is more than " + std::to_string(kClockJumpDays) +
                 " days ahead, as the clock jumped; the next gift waits for midnight");
  } else {
    return date;
  }
  StartDailyTimer();
  // Saved here because no grant follows a repair to do it.
  store.Save();
  return tomorrow;
}

void RewardTimers::StartDailyTimer() {
  KeyValueStore::Current().SetString(kNextDailyKey, Clock::Current().Today().AddDays(1).Format(kDailyPattern));
}

// False when nothing is stored, so a first gift is ready at once; also false once less than a
// second is left.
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
  store.Save();
  // A second clock reading, so it can be slightly later than the moment just stored.
  return Clock::Current().Now() + FreeBoosterPause();
}

void RewardTimers::StartFreeBoosterTimer() {
  KeyValueStore::Current().SetString(kNextFreeBoosterKey, (Clock::Current().Now() + FreeBoosterPause()).ToString());
}

bool RewardTimers::FreeBoosterWaiting() {
  std::optional<DateTime> next = NextFreeBooster();
  return next && StillWaiting(*next);
}

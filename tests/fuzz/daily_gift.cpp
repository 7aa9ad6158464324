// The daily gift record and the two reward timers on arbitrary stored texts, at any moment
// of the calendar: nothing crashes, a broken text is replaced by one that reads back without
// a complaint, and a record that reads is written back as the same record.
//
// Input: one byte saying which of "daily_gift", "next_daily" and "next_free_booster" are
// stored (bits 0 to 2), eight bytes of clock ticks, then the three texts separated by NULs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "profile/daily_gift.h"
#include "profile/reward_timers.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "daily gift breaks: %s\n", what);
  std::abort();
}

bool Same(const DailyGift& a, const DailyGift& b) {
  return a.types == b.types && a.values == b.values && a.claims == b.claims;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Local dates go through a zone with daylight saving, where midnights can be skipped.
  setenv("TZ", "America/Santiago", 1);
  tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  const char* keys[] = {RewardTimers::kDailyGiftKey, RewardTimers::kNextDailyKey, RewardTimers::kNextFreeBoosterKey};
  uint8_t present = data[0];
  int64_t ticks = 0;
  std::memcpy(&ticks, data + 1, sizeof ticks);
  std::string_view rest(reinterpret_cast<const char*>(data) + 9, size - 9);
  engine::MemoryStore store;
  for (size_t k = 0; k < 3; ++k) {
    size_t end = rest.find('\0');
    if (present & (1u << k)) store.SetString(keys[k], rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }

  engine::FixedClock clock(engine::DateTime(ticks & 0x3fffffffffffffff, engine::DateTimeKind::Utc));
  engine::Clock::Set(&clock);
  engine::KeyValueStore::SetCurrent(&store);
  {
    engine::Log::Capture quiet;
    std::string why;
    if (auto gift = DailyGift::FromJson(store.GetString(keys[0], ""), why)) {
      std::string again;
      auto copy = DailyGift::FromJson(gift->ToJson(), again);
      Require(copy && Same(*copy, *gift), "a record read does not come back from its own JSON");
    } else {
      Require(!why.empty(), "refused without a reason");
    }
    DailyGift::Load();
    RewardTimers::DailyWaiting();
    RewardTimers::FreeBoosterWaiting();
  }
  // Whatever was there, what is stored now reads cleanly.
  engine::Log::Capture log;
  DailyGift::Load();
  RewardTimers::DailyWaiting();
  RewardTimers::FreeBoosterWaiting();
  Require(log.lines().empty(), "a replaced text does not read back");
  engine::KeyValueStore::SetCurrent(nullptr);
  engine::Clock::Set(nullptr);
  return 0;
}

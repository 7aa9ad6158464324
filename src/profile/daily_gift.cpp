/*
 * Turns the gift ladder into JSON text and back, and keeps it in the key-value store. Load is the
 * way in: it hands the stored text to FromJson, which checks shape and values before a ladder is
 * returned. Store only sets the text, so the caller decides when to save.
 */
#include "profile/daily_gift.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/store.h"
#include "profile/reward_timers.h"

namespace {
constexpr std::array<int, DailyGift::kDays> kNewValues{10, 20, 40, 60, 100, 140, 180, 250, 350};

// Returns a pointer into record, valid only while record lives. On null, why names the key at
// fault.
const nlohmann::json* ListOfNine(const nlohmann::json& record, const char* key, std::string& why) {
  auto it = record.find(key);
  if (it == record.end()) {
    why = std::string("\"") + key + "\" is missing";
    return nullptr;
  }
  if (!it->is_array() || it->size() != DailyGift::kDays) {
    why = std::string("\"") + key + "\" is not a list of 9";
    return nullptr;
  }
  return &*it;
}
}  // namespace

DailyGift::DailyGift() : values(kNewValues) { types.fill("gold"); }

std::string DailyGift::ToJson() const {
  // The ordered kind keeps insertion order; plain nlohmann::json would sort the keys to claims,
  // types, values.
  nlohmann::ordered_json record;
  record["types"] = types;
  record["values"] = values;
  record["claims"] = claims;
  return record.dump();
}

std::optional<DailyGift> DailyGift::FromJson(std::string_view text, std::string& why) {
  // With exceptions off, broken text yields a discarded value, which the next check catches.
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (record.is_discarded() || !record.is_object()) {
    why = "not a JSON record";
    return std::nullopt;
  }
  const nlohmann::json* types = ListOfNine(record, "types", why);
  // Each lookup runs only if the one before succeeded, so why keeps the first fault and a non-null
  // claims means all three lists are there.
  const nlohmann::json* values = types ? ListOfNine(record, "values", why) : nullptr;
  const nlohmann::json* claims = values ? ListOfNine(record, "claims", why) : nullptr;
  if (!claims) return std::nullopt;
  DailyGift gift;
  for (size_t i = 0; i < kDays; ++i) {
    const std::string day = std::to_string(i);
    const nlohmann::json& type = (*types)[i];
    const nlohmann::json& value = (*values)[i];
    const nlohmann::json& claim = (*claims)[i];
    if (!type.is_string()) {
      why = "\"types\"[" + day + "] is not a text";
      return std::nullopt;
    }
    // The type is tested before the value is read: 20.0 is a float and is refused, as are -1 and
    // 100001. The 64-bit read keeps a huge number from wrapping into range as an int.
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > kMaxSeedsPerDay) {
      why = "\"values\"[" + day + "] is not a whole number of seeds from 0 to " + std::to_string(kMaxSeedsPerDay);
      return std::nullopt;
    }
    if (!claim.is_boolean()) {
      why = "\"claims\"[" + day + "] is not true or false";
      return std::nullopt;
    }
    gift.types[i] = type.get<std::string>();
    gift.values[i] = value.get<int>();
    gift.claims[i] = claim.get<bool>();
  }
  return gift;
}

DailyGift DailyGift::Load() {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  if (!store.HasKey(RewardTimers::kDailyGiftKey)) return DailyGift();
  std::string why;
  if (auto gift = FromJson(store.GetString(RewardTimers::kDailyGiftKey, ""), why)) return *gift;
  engine::Log::Warning(std::string(RewardTimers::kDailyGiftKey) + ": " + why + "; the ladder starts again");
  // Saved at once, so the broken record is not met again on the next load.
  DailyGift fresh;
  fresh.Store();
  store.Save();
  return fresh;
}

void DailyGift::Store() const {
  engine::KeyValueStore::Current().SetString(RewardTimers::kDailyGiftKey, ToJson());
}

// With claims true, true, false and so on it returns 2, the third rung.
int DailyGift::NextDay() const {
  for (int i = 0; i < kDays; ++i)
    if (!claims[static_cast<size_t>(i)]) return i;
  return -1;
}

#pragma once
// The profile as six entries of the key-value store. Reading is forgiving: each key is read
// on its own and each inventory or score entry on its own; what cannot be read is logged
// (one line naming the key) and left at its default, and everything else is kept.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store.h"
#include "profile/user_profile.h"

class UserProfileUtils {
 public:
  static constexpr const char* nameKey = "Profile_name";
  static constexpr const char* currentLevelKey = "Profile_current_level";
  static constexpr const char* lastSaveKey = "Profile_last_save";
  static constexpr const char* nextLiveTimeKey = "Profile_next_live_time";
  static constexpr const char* inventoryKey = "Profile_inventory";
  static constexpr const char* scoreKey = "Profile_score";

  // Sets lastSave to UTC now, writes the six entries and saves the store.
  static void WriteProfileOnDevice(UserProfile& profile,
                                   engine::KeyValueStore& store = engine::KeyValueStore::Current());
  // Never writes to the store.
  static UserProfile ReadProfileFromDevice(const engine::KeyValueStore& store = engine::KeyValueStore::Current());

  // The stored text forms, on their own for tools and tests.
  static std::string InventoryToText(const OrderedTable<std::string, int>& inventory);
  static std::string ScoreToText(const OrderedTable<int, int>& score);
  // Both parse what they can and log one line per skipped entry, naming `key`.
  static OrderedTable<std::string, int> InventoryFromText(std::string_view text, std::string_view key = inventoryKey);
  static OrderedTable<int, int> ScoreFromText(std::string_view text, std::string_view key = scoreKey);
  // Decimal with surrounding blanks and a leading sign allowed; empty when out of range.
  static std::optional<int32_t> ParseInt32(std::string_view text);
  static std::optional<int64_t> ParseInt64(std::string_view text);
};

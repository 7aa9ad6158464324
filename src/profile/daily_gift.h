#pragma once
// The nine-day ladder of seed rewards: one rung a calendar day, claimed in order, starting
// again after the ninth. Kept as compact JSON under "daily_gift", field names as keys.
#include <array>
#include <optional>
#include <string>
#include <string_view>

class DailyGift {
 public:
  static constexpr int kDays = 9;
  // Anything above this on one rung is not a gift this game wrote.
  static constexpr int kMaxSeedsPerDay = 100000;

  std::array<std::string, kDays> types;
  std::array<int, kDays> values{};
  std::array<bool, kDays> claims{};

  // A new ladder: nothing claimed, 10 to 350 seeds.
  DailyGift();

  // {"types":[...],"values":[...],"claims":[...]} in that order, without blanks.
  std::string ToJson() const;
  // Empty, with the reason, unless the text holds the three lists of nine fitting values.
  static std::optional<DailyGift> FromJson(std::string_view text, std::string& why);

  // The stored ladder; a missing one reads as new, a broken one is logged and replaced by a
  // new one in the store.
  static DailyGift Load();
  // Sets the record in the store; saved with the next save (a claim's one save).
  void Store() const;

  // The first rung not yet claimed; -1 when all are.
  int NextDay() const;
};

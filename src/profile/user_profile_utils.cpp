/*
 * Writes a profile to a key-value store and rebuilds it from there. Inventory and scores travel as
 * "first:count" entries joined by ';'; on the way back ReadText fetches the text, ReadEntries cuts
 * it up, and a callback parses and adds each pair. Numbers held as text go through ParseDecimal,
 * so counts, levels and dates share one strict grammar. A failed parse comes back as an empty
 * optional or a reason, which the readers turn into a warning.
 */
#include "profile/user_profile_utils.h"

#include <charconv>
#include <limits>

#include "engine/log.h"

using engine::DateTime;
using engine::KeyValueStore;
using engine::Log;

namespace {

// A corrupted text can hold thousands of bad entries; the first few lines say enough.
constexpr int maxSkipLines = 10;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Sign and magnitude of a decimal text; false unless blanks, one optional sign and digits.
bool ParseDecimal(std::string_view text, bool& negative, uint64_t& magnitude) {
  text = Trim(text);
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  // Only outer blanks and one sign were removed, so "+-5", "- 5" and "12x" all fail here.
  for (char c : text)
    if (c < '0' || c > '9') return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // from_chars reports a magnitude beyond 64 bits as an error, so a very long run of digits is
  // refused, not wrapped.
  return error == std::errc() && end == text.data() + text.size();
}

// The negative side reaches one further than the positive: for int32_t max is 2147483647, so
// "-2147483648" is accepted as max + 1 while "-2147483649" is refused.
template <class T>
std::optional<T> ParseSigned(std::string_view text) {
  bool negative = false;
  uint64_t magnitude = 0;
  if (!ParseDecimal(text, negative, magnitude)) return std::nullopt;
  const uint64_t max = static_cast<uint64_t>(std::numeric_limits<T>::max());
  if (!negative) {
    if (magnitude > max) return std::nullopt;
    return static_cast<T>(magnitude);
  }
  if (magnitude > max + 1) return std::nullopt;
  // Returned directly because for int64_t this magnitude has no positive form, and the negation
  // below would overflow.
  if (magnitude == max + 1) return std::numeric_limits<T>::min();
  return static_cast<T>(-static_cast<int64_t>(magnitude));
}

// The text under key, or the decimal form of an integer stored there instead; empty when
// the key is missing.
std::optional<std::string> ReadText(const KeyValueStore& store, const char* key) {
  if (!store.HasKey(key)) return std::nullopt;
  std::string text = store.GetString(key, "");
  if (text.empty()) {
    // Two different defaults tell a stored integer from none: a stored 7 answers 7 both times,
    // while the defaults come back as 0 and 1 and the text stays empty.
    int a = store.GetInt(key, 0);
    if (a == store.GetInt(key, 1)) return std::to_string(a);
  }
  return text;
}

void AppendInt(std::string& out, int64_t value) {
  // The longest value, "-9223372036854775808", takes 20 characters, so it fits; to_chars writes no
  // terminator, hence the append up to end.
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

std::string Quoted(std::string_view text) {
  constexpr size_t shown = 40;
  std::string q = "\"";
  q += text.substr(0, shown);
  if (text.size() > shown) q += "...";
  return q + "\"";
}

// Splits "a:1;b:2" into its entries and hands each well-formed one to add(first, count
// text); add returns the reason an entry was refused, or null.
template <class Add>
void ReadEntries(std::string_view text, std::string_view key, Add add) {
  int skipped = 0;
  auto skip = [&](std::string_view piece, const char* why) {
    if (++skipped <= maxSkipLines)
      Log::Warning(std::string(key) + ": skipped entry " + Quoted(piece) + " (" + why + ")");
  };
  size_t start = 0;
  // The test includes the end of the text, so "a:1;" gives "a:1" and then, with start at 4, an
  // empty piece that is logged as skipped. An empty text would also give one empty piece, which is
  // why both callers return early for it.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    start = end + 1;
    // The first colon splits the entry: "a:b:3" becomes "a" and "b:3", and the count is then
    // refused.
    size_t colon = piece.find(':');
    if (colon == std::string_view::npos) {
      skip(piece, piece.empty() ? "empty" : "no ':'");
      continue;
    }
    if (const char* why = add(piece.substr(0, colon), piece.substr(colon + 1))) skip(piece, why);
  }
  if (skipped > maxSkipLines)
    Log::Warning(std::string(key) + ": " + std::to_string(skipped - maxSkipLines) + " more entries skipped");
}

// A missing or empty entry quietly gives the zero date-time; text that fails the number parse or
// the date decoding is logged first.
DateTime ReadDate(const KeyValueStore& store, const char* key) {
  std::optional<std::string> text = ReadText(store, key);
  if (!text || text->empty()) return DateTime();
  if (auto packed = UserProfileUtils::ParseInt64(*text))
    if (auto moment = DateTime::TryFromBinary(*packed)) return *moment;
  Log::Warning(std::string(key) + ": " + Quoted(*text) + " is not a packed date-time; using the zero date-time");
  return DateTime();
}

int ReadCurrentLevel(const KeyValueStore& store) {
  const char* key = UserProfileUtils::currentLevelKey;
  if (!store.HasKey(key)) return 1;
  std::optional<int> level;
  int stored = store.GetInt(key, 0);
  // Equal answers to the defaults 0 and 1 mean an integer is stored; otherwise the entry is read
  // as decimal text.
  if (stored == store.GetInt(key, 1)) {
    level = stored;
  } else {
    level = UserProfileUtils::ParseInt32(store.GetString(key, ""));
    if (!level) {
      Log::Warning(std::string(key) + ": " + Quoted(store.GetString(key, "")) + " is not a level number; using 1");
      return 1;
    }
  }
  if (*level < 0) {
    Log::Warning(std::string(key) + ": " + std::to_string(*level) + " is not a level number; using 1");
    return 1;
  }
  // A stored 0 becomes level 1 without a warning, unlike a negative number.
  return *level == 0 ? 1 : *level;
}

}  // namespace

std::optional<int32_t> UserProfileUtils::ParseInt32(std::string_view text) { return ParseSigned<int32_t>(text); }
std::optional<int64_t> UserProfileUtils::ParseInt64(std::string_view text) { return ParseSigned<int64_t>(text); }

// Counts of 5 for "seed" and 3 for "spoon" give "seed:5;spoon:3". Ids are written unescaped, so
// they must not contain ':' or ';', which the reader splits on.
std::string UserProfileUtils::InventoryToText(const OrderedTable<std::string, int>& inventory) {
  std::string text;
  for (const auto& [id, count] : inventory) {
    if (!text.empty()) text += ';';
    text += id;
    text += ':';
    AppendInt(text, count);
  }
  return text;
}

std::string UserProfileUtils::ScoreToText(const OrderedTable<int, int>& score) {
  std::string text;
  text.reserve(score.size() * 12);
  for (const auto& [level, best] : score) {
    if (!text.empty()) text += ';';
    AppendInt(text, level);
    text += ':';
    AppendInt(text, best);
  }
  return text;
}

OrderedTable<std::string, int> UserProfileUtils::InventoryFromText(std::string_view text, std::string_view key) {
  OrderedTable<std::string, int> inventory;
  if (text.empty()) return inventory;
  ReadEntries(text, key, [&](std::string_view id, std::string_view count) -> const char* {
    if (id.empty()) return "no item id";
    auto value = ParseInt32(count);
    if (!value) return "count is not a 32-bit decimal integer";
    if (!inventory.Add(std::string(id), *value)) return "repeated item id";
    return nullptr;
  });
  return inventory;
}

OrderedTable<int, int> UserProfileUtils::ScoreFromText(std::string_view text, std::string_view key) {
  OrderedTable<int, int> score;
  if (text.empty()) return score;
  ReadEntries(text, key, [&](std::string_view level, std::string_view best) -> const char* {
    auto number = ParseInt32(level);
    if (!number) return "level is not a 32-bit decimal integer";
    auto value = ParseInt32(best);
    if (!value) return "score is not a 32-bit decimal integer";
    // Levels are compared as parsed numbers, so "07:20" after "7:10" is a repeat and is skipped.
    if (!score.Add(*number, *value)) return "repeated level";
    return nullptr;
  });
  return score;
}

void UserProfileUtils::WriteProfileOnDevice(UserProfile& profile, KeyValueStore& store) {
  // Stamped before the writes so that the stored time and the caller's record agree.
  profile.lastSave = DateTime::UtcNow();
  store.SetString(nameKey, profile.name);
  store.SetInt(currentLevelKey, profile.currentLevel);
  store.SetString(lastSaveKey, std::to_string(profile.lastSave.ToBinary()));
  store.SetString(nextLiveTimeKey, std::to_string(profile.nextLiveTime.ToBinary()));
  store.SetString(inventoryKey, InventoryToText(profile.inventory));
  store.SetString(scoreKey, ScoreToText(profile.score));
  store.Save();
}

UserProfile UserProfileUtils::ReadProfileFromDevice(const KeyValueStore& store) {
  UserProfile profile;
  profile.name = ReadText(store, nameKey).value_or("");
  profile.currentLevel = ReadCurrentLevel(store);
  profile.lastSave = ReadDate(store, lastSaveKey);
  profile.nextLiveTime = ReadDate(store, nextLiveTimeKey);
  if (auto text = ReadText(store, inventoryKey)) profile.inventory = InventoryFromText(*text, inventoryKey);
  if (auto text = ReadText(store, scoreKey)) profile.score = ScoreFromText(*text, scoreKey);
  return profile;
}

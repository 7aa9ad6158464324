/*
 * Converts the store's entries to the profile's JSON text and back. Both directions share kFormat,
 * which marks the text as a profile and carries its version. Reading refuses the whole text when
 * its frame is wrong, but a single unusable value is only counted and skipped, so the other keys
 * survive.
 */
#include "platform/web/profile_text.h"

#include <climits>
#include <optional>

#include "engine/json.h"

namespace platform {
namespace {

constexpr const char* kFormat = "chipfall-profile";
// The highest version accepted. Raising it also means changing the "(1)" spelled out in the
// refusal message.
constexpr int kVersion = 1;

// An integer the store can hold; none for any other value (a fraction, 2^40, a text).
std::optional<int> IntOf(const engine::Json& value) {
  // Non-negative numbers parse as unsigned, so they are tested first: 2147483647 passes and
  // 2147483648 gives none.
  if (value.is_number_unsigned()) {
    auto v = value.get<unsigned long long>();
    if (v <= static_cast<unsigned long long>(INT_MAX)) return static_cast<int>(v);
  } else if (value.is_number_integer()) {
    // Reached by negative numbers, down to -2147483648.
    auto v = value.get<long long>();
    if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
  }
  return std::nullopt;
}

}  // namespace

std::string ProfileText(const std::vector<engine::KeyValueStore::Entry>& entries) {
  // Made an object explicitly: a store without entries then writes {} rather than null, which
  // ParseProfileText would refuse.
  engine::Json keys = engine::Json::object();
  for (const auto& [key, value] : entries) {
    if (const int* number = std::get_if<int>(&value))
      keys[key] = *number;
    else
      keys[key] = std::get<std::string>(value);
  }
  engine::Json root{{kFormat, kVersion}, {"keys", std::move(keys)}};
  // Texts written by the game are UTF-8; a stray byte must not make the save fail.
  return root.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

engine::Result<ProfileRead> ParseProfileText(const std::string& text, const std::string& source) {
  engine::Result<engine::Json> parsed = engine::ParseJson(text, source);
  if (!parsed) return engine::Error{parsed.error()};
  const engine::Json& root = *parsed;
  // The order matters: the const [] used below requires an object that has the key.
  if (!root.is_object() || !root.contains(kFormat))
    return engine::Error{source + ": $: not a chipfall profile (no \"" + std::string(kFormat) + "\")"};
  const engine::Json& version = root[kFormat];
  // Versions 0 and 2 are refused, as is a version that is not an integer.
  if (std::optional<int> v = IntOf(version); !v || *v < 1 || *v > kVersion)
    return engine::Error{source + ": $." + kFormat + ": version " + engine::DescribeJson(version) +
                         " is not one this game reads (1)"};
  if (!root.contains("keys") || !root["keys"].is_object())
    return engine::Error{source + ": $.keys: expected an object of keys"};
  ProfileRead read;
  for (const auto& [key, value] : root["keys"].items()) {
    if (value.is_string()) {
      read.entries.emplace_back(key, value.get<std::string>());
    } else if (std::optional<int> number = IntOf(value)) {
      read.entries.emplace_back(key, *number);
    } else {
      // A fraction, a bool, null, an array or an integer out of range ends here.
      ++read.ignored;
    }
  }
  return read;
}

}  // namespace platform

// The stored profile on arbitrary entries: reading never crashes and keeps what it could
// read; writing what was read and reading it again gives the same profile.
//
// Input: one byte saying which of the six keys are present (bit k, in key order) and
// whether "Profile_current_level" is stored as an integer (bit 6, from the first four
// bytes of its text), then the six texts separated by NUL bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "profile/user_profile_utils.h"

namespace {

using U = UserProfileUtils;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "profile round trip breaks: %s\n", what);
  std::abort();
}

void RequireSame(const UserProfile& a, const UserProfile& b) {
  Require(a.name == b.name, "name");
  Require(a.currentLevel == b.currentLevel, "current_level");
  Require(a.lastSave.ToBinary() == b.lastSave.ToBinary(), "lastSave");
  Require(a.nextLiveTime.ToBinary() == b.nextLiveTime.ToBinary(), "next_live_time");
  Require(a.inventory == b.inventory, "inventory");
  Require(a.score == b.score, "score");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* keys[] = {U::nameKey,        U::currentLevelKey, U::lastSaveKey,
                        U::nextLiveTimeKey, U::inventoryKey,    U::scoreKey};
  uint8_t present = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string_view> texts;
  for (size_t k = 0; k < 6; ++k) {
    size_t end = rest.find('\0');
    texts.push_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }

  engine::MemoryStore stored;
  for (size_t k = 0; k < 6; ++k) {
    if (!(present & (1u << k))) continue;
    if (k == 1 && (present & 0x40)) {
      char bytes[4] = {};
      std::copy_n(texts[1].begin(), std::min<size_t>(texts[1].size(), sizeof bytes), bytes);
      int32_t level = 0;
      std::memcpy(&level, bytes, sizeof level);
      stored.SetInt(keys[k], level);
    } else {
      stored.SetString(keys[k], texts[k]);
    }
  }

  UserProfile read;
  {
    engine::Log::Capture log;
    read = U::ReadProfileFromDevice(stored);
    Require(!stored.Entries().empty() || log.lines().empty(), "an empty store logged");
  }
  Require(read.currentLevel >= 1, "a level below 1");

  // The writer stamps lastSave with now: a fixed clock makes that the moment read above.
  engine::FixedClock clock(read.lastSave);
  engine::Clock::Set(&clock);
  engine::MemoryStore written;
  UserProfile copy = read;
  U::WriteProfileOnDevice(copy, written);
  engine::Clock::Set(nullptr);
  engine::Log::Capture log;
  UserProfile again = U::ReadProfileFromDevice(written);
  Require(log.lines().empty(), "what was written logs when read");
  RequireSame(copy, again);
  Require(U::InventoryFromText(U::InventoryToText(read.inventory)) == read.inventory, "inventory text");
  Require(U::ScoreFromText(U::ScoreToText(read.score)) == read.score, "score text");
  return 0;
}

/*
 * Reads and changes the player's item counts and best scores. An item read that finds or grants a
 * count, and an item write, end by asking the live ProfileAssistant, when there is one, to save;
 * score changes request no save themselves.
 */
#include "profile/user_profile.h"

#include <string_view>

#include "profile/profile_assistant.h"

namespace {
void RequestSave() {
  if (ProfileAssistant::main()) ProfileAssistant::main()->SaveUserInventory();
}
}  // namespace

bool UserProfile::IsDefaultBooster(const std::string& id) {
  return id == "finger" || id == "shaker" || id == "spoon";
}

int UserProfile::GetItem(const std::string& id) {
  const int* count = inventory.Find(id);
  if (!count) {
    if (!IsDefaultBooster(id)) return 0;
    count = &inventory.Set(id, defaultBoosterCount);
  }
  int value = *count;  // read before the save request, which may touch the table
  RequestSave();
  return value;
}

void UserProfile::SetItem(const std::string& id, int count) {
  inventory.Set(id, count);
  RequestSave();
}

int UserProfile::GetScore(int levelNumber) const {
  const int* best = score.Find(levelNumber);
  return best ? *best : 0;
}

void UserProfile::SetScore(int levelNumber, int value) {
  if (int* best = score.Find(levelNumber)) {
    // A stored 500 stays when 300 comes in and becomes 700 when 700 does; a first value of -5 is
    // stored as 0.
    if (value > *best) *best = value;
  } else {
    score.Set(levelNumber, value > 0 ? value : 0);
  }
}

bool UserProfile::IsEmpty() const {
  if (currentLevel > 1) return false;
  // Entries at 0 or below are ignored, so having used up items does not make a profile non-empty.
  for (const auto& [id, count] : inventory)
    if (count > 0) return false;
  return true;
}

std::string UserProfile::ToString() const {
  return "Name: " + name + ", Current level: " + std::to_string(currentLevel) +
         ", Score count: " + std::to_string(score.size()) + ", Last save: " + lastSave.ToString() +
         ", Next live time: " + nextLiveTime.ToShortDateString();
}

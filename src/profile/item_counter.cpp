#include "profile/item_counter.h"

#include "engine/object.h"
#include "profile/profile_assistant.h"

// Straight from the inventory, not through the profile's indexer: a read there asks for a
// save, and every counter and item mask reads at every fixed step.
int ItemCounter::Count(const std::string& itemID) {
  if (!ProfileAssistant::main() || !ProfileAssistant::main()->localProfile) return 0;
  const UserProfile& profile = *ProfileAssistant::main()->localProfile;
  if (const int* count = profile.inventory.Find(itemID)) return *count;
  // What the first real read grants.
  return UserProfile::IsDefaultBooster(itemID) ? UserProfile::defaultBoosterCount : 0;
}

void ItemCounter::Awake() {
  label = Get<engine::Text>();
  refresh().Add(*this, [this] { Refresh(); });
}

void ItemCounter::Refresh() {
  engine::Text* text = label.get();
  if (!text) return;
  text->text = std::to_string(Count(itemID));
}

void ItemCounter::FixedUpdate() {
  if (ProfileAssistant::main()) Refresh();
}

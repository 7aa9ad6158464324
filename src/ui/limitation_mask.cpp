#include "ui/limitation_mask.h"

#include <algorithm>

#include "board/level_profile.h"
#include "engine/object.h"
#include "profile/profile_assistant.h"

void LimitationMask::Refresh() {
  const LevelProfile* level = LevelProfile::main();
  bool shown = false;
  if (level) {
    // An extra-move pack left unspent does not carry over into the next level.
    if (ProfileAssistant* profiles = ProfileAssistant::main(); profiles && profiles->localProfile)
      profiles->localProfile->SetItem("move", 0);
    shown = std::ranges::find(visibleMask, level->limitation) != visibleMask.end();
  }
  std::vector<engine::Object*> children = transform().children();
  for (engine::Object* child : children) child->SetActive(shown);
}

#include "ui/mode_mask.h"

#include <algorithm>

#include "board/level_profile.h"
#include "engine/object.h"

bool ModeMask::Shows() const {
  return LevelProfile::main() && std::ranges::find(visibleMask, LevelProfile::main()->target) != visibleMask.end();
}

void ModeMask::Refresh() {
  bool shown = Shows();
  // A copy: activating a child may run code that reorders the children.
  std::vector<engine::Object*> children = transform().children();
  for (engine::Object* child : children) child->SetActive(shown);
}

/*
 * Ties a teleport to its slot and resolves its target number to another slot, removing itself when
 * there is none.
 */
#include "board/slot_teleport.h"

#include <cmath>

#include "board/level_profile.h"
#include "board/slot.h"
#include "engine/scene.h"

void SlotTeleport::Awake() {
  slot = Get<Slot>();
  if (Slot* s = slot.get()) s->slotTeleport = this;
}

int2 SlotTeleport::ConvertIDtoPosition(int teleportID) {
  // Ids start at 1 and run along rows of 18 from the top: with height 9, id 20 gives a = 1 and
  // position (1, 7).
  int a = static_cast<int>(std::floor((teleportID - 1) / 18.0));
  int height = LevelProfile::main ? LevelProfile::main->height : 0;
  return {teleportID - 1 - 18 * a, height - 1 - a};
}

void SlotTeleport::Initialize() {
  if (!enabled()) return;
  int2 p = ConvertIDtoPosition(targetID);
  target = Slot::GetSlot(p.x, p.y);
  if (!target) engine::Scene::Destroy(this);
}

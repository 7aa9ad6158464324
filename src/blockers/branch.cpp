/*
 * Keeps a cell still while a branch stands in it: Initialize switches off the cell's gravity flag
 * and driver, one counted hit frees the cell, and OnDestroy wakes the driver.
 */
#include "blockers/branch.h"

#include "board/slot.h"
#include "board/slot_gravity.h"
#include "engine/object.h"
#include "engine/scene.h"

void Branch::Initialize() {
  Slot* cell = slot.get();
  gravity = cell ? cell->slotGravity.get() : nullptr;
  if (cell) cell->gravity = false;
  if (SlotGravity* g = gravity.get()) g->SetEnabled(false);
  // An unforced hit in the event that made the branch does not count.
  eventCountBorn = CurrentEvent();
}

void Branch::BlockCrush(bool force) {
  if (!CountHit(eventCountBorn, force)) return;
  Effect("BranchCrush", transform().position());
  FreeCell();
  engine::Scene::Destroy(&object());
}

void Branch::OnDestroy() {
  // With the whole board going there is no driver to wake.
  if (SlotGravity* g = gravity.get(); g && !g->object().destroying()) g->SetEnabled(true);
}

/*
 * Holds a cell still by turning off its gravity and its CellGravity driver. The first counted hit
 * frees the cell and destroys the branch, and OnDestroy switches the driver back on.
 */
#include "blockers/branch.h"

#include "board/cell.h"
#include "board/cell_gravity.h"
#include "engine/object.h"
#include "engine/scene.h"

void Branch::Initialize() {
  Cell* own = cell.get();
  gravity = own ? own->cellGravity.get() : nullptr;
  if (own) own->SetGravity(false);
  if (CellGravity* g = gravity.get()) g->SetEnabled(false);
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
  if (CellGravity* g = gravity.get(); g && !g->object().destroying()) g->SetEnabled(true);
}

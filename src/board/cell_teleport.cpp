/*
 * Carries chips between cells that need not be neighbours: Initialize turns the level's number
 * into a target cell, and Update hands over a resting chip when both cells allow it.
 */
#include "board/cell_teleport.h"

#include <cmath>

#include "board/block_interface.h"
#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/chip.h"
#include "board/gravity_steps.h"
#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/scene.h"
#include "engine/time.h"

void CellTeleport::Awake() {
  cell = Get<Cell>();
  if (Cell* s = cell.get()) s->cellTeleport = this;
}

int2 CellTeleport::ConvertIDtoPosition(int teleportID) {
  // With height 9, number 20 gives a = 1 and so (1, 7). Flooring sends number 0 to (17, 9), above
  // the top row.
  int a = static_cast<int>(std::floor((teleportID - 1) / 18.0));
  int height = LevelProfile::main() ? LevelProfile::main()->height : 0;
  return {teleportID - 1 - 18 * a, height - 1 - a};
}

void CellTeleport::Initialize() {
  if (!enabled()) return;
  int2 p = ConvertIDtoPosition(targetID);
  target = Cell::GetCell(p.x, p.y);
  if (!target) engine::Scene::Destroy(this);
}

void CellTeleport::Update() {
  Cell* to = target.get();
  // Runs before the session checks, so it holds even while gravity is paused.
  if (!to) return;
  // Whatever the shadow map says, a teleport's target is fed.
  if (CellGravity* g = to->cellGravity.get()) g->shadow = false;
  const PlayState* session = PlayState::Current();
  Cell* from = cell.get();
  if (!session || !session->CanIGravity() || !from) return;
  Chip* c = from->GetChip();
  if (!c || to->GetChip() || from->block || to->block || !c->InPlace()) return;
  double now = engine::Time::time();
  if (now < static_cast<double>(lastTime) + delay) return;
  // The step is taken last, once nothing else can stop the move.
  if (!move() || !GravitySteps::Take()) return;
  lastTime = static_cast<float>(now);
  move()(c, to);
}

#include "board/field_assistant.h"

#include <string>

#include "blockers/block_interface.h"
#include "board/chip.h"
#include "board/game_utils.h"
#include "board/slot.h"
#include "engine/scene.h"

namespace {

std::string CellName(const char* prefix, int x, int y) {
  return prefix + std::to_string(x) + "x" + std::to_string(y);
}

}  // namespace

void FieldAssistant::Awake() { main = this; }

void FieldAssistant::OnDestroy() {
  if (main == this) main = nullptr;
}

int FieldAssistant::width() { return CurrentField() ? CurrentField()->width : 0; }
int FieldAssistant::height() { return CurrentField() ? CurrentField()->height : 0; }

void FieldAssistant::MirrorChip(int x, int y, int id) {
  if (Field* f = CurrentField(); f && f->chips.Contains(x, y)) f->chips(x, y) = id;
}

void FieldAssistant::MirrorPower(int x, int y, int powerId) {
  if (Field* f = CurrentField(); f && f->powerUps.Contains(x, y)) f->powerUps(x, y) = powerId;
}

void FieldAssistant::JellyCrush(int x, int y) {
  if (engine::Object* o = engine::Scene::Find(CellName("Jelly_", x, y))) o->Send("JellyCrush");
}

void FieldAssistant::WoodCrush(int x, int y) {
  if (engine::Object* o = engine::Scene::Find(CellName("Wood_Block_", x, y))) o->Send("WoodCrush");
}

void FieldAssistant::BlockCrush(int x, int y, bool radius, bool force) {
  Slot* cell = Slot::GetSlot(x, y);
  if (radius && cell && cell->GetChip()) {
    for (Side d : GameUtils::straightSides) {
      Slot* near = Slot::GetSlot(x + GameUtils::SideOffsetX(d), y + GameUtils::SideOffsetY(d));
      if (!near) continue;
      if (BlockInterface* b = near->block.get(); b && b->CanBeCrushedByNearSlot()) b->BlockCrush(force);
      if (Chip* c = near->GetChip(); c && c->chipType == "Block") c->DestroyChip();
    }
  }
  if (cell)
    if (BlockInterface* b = cell->block.get()) b->BlockCrush(force);
}

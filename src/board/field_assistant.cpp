/*
 * Starts a selected level, mirrors the cells' contents into the field and passes damage on to
 * whatever lies at a position. Awake hooks StartLevel to the level selection, and the routine
 * behind it builds the board between the session's PrepareLevel and PlayLevel. The crush functions
 * look the cell up by its coordinates and do nothing where they find no target.
 */
#include "board/field_assistant.h"

#include <string>

#include "board/block_interface.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/game_camera.h"
#include "board/game_utils.h"
#include "board/level.h"
#include "board/level_profile.h"
#include "board/level_session.h"
#include "engine/scene.h"
#include "services/panel.h"
#include "services/ui_assistant.h"

namespace {

void ShowPage(const std::string& name) {
  if (UIAssistant::main()) UIAssistant::main()->ShowPage(name);
}

}  // namespace

void FieldAssistant::Awake() {
  main() = this;
  // Captures nothing and looks main up when called, so the selection starts the level on whichever
  // assistant is main by then.
  Level::onLevelSelected() = [] {
    if (main()) main()->StartLevel();
  };
}

void FieldAssistant::OnDestroy() {
  // An instance that is no longer main must not unhook the one that replaced it.
  if (main() != this) return;
  main() = nullptr;
  Level::onLevelSelected() = nullptr;
}

int FieldAssistant::width() { return CurrentField() ? CurrentField()->width : 0; }
int FieldAssistant::height() { return CurrentField() ? CurrentField()->height : 0; }

void FieldAssistant::MirrorChip(int x, int y, int id) {
  // Without a board the call does nothing, so callers need not check for one.
  if (Field* f = CurrentField(); f && f->chips.Contains(x, y)) f->chips(x, y) = id;
}

void FieldAssistant::MirrorPower(int x, int y, int powerId) {
  if (Field* f = CurrentField(); f && f->powerUps.Contains(x, y)) f->powerUps(x, y) = powerId;
}

void FieldAssistant::MirrorBlock(int x, int y, int code) {
  if (Field* f = CurrentField(); f && f->blocks.Contains(x, y)) f->blocks(x, y) = code;
}

void FieldAssistant::StartLevel() { StartRoutine(LevelStartRoutine()); }

engine::Routine FieldAssistant::LevelStartRoutine() {
  ShowPage("Loading");
  while (Panel::uiAnimation() > 0) co_await engine::NextFrame{};

  LevelSession* session = LevelSession::Current();
  if (session) session->PrepareLevel();
  CreateField();
  // Current is compared again because the session may have been replaced while the board was
  // built; the old pointer is then not used.
  if (session && LevelSession::Current() == session) session->PlayLevel();

  if (GameCamera::main()) GameCamera::main()->ShowField();
  ShowPage("Field");
  while (Panel::uiAnimation() > 0) co_await engine::NextFrame{};
  ShowPage("TargetPanel");
  while (Panel::uiAnimation() > 0) co_await engine::NextFrame{};
  // The target panel stays for half a second after its animation has ended, then hides.
  co_await engine::Seconds{0.5f};
  if (UIAssistant::main()) UIAssistant::main()->SetPanelVisible("TargetPanel", false);
}

BlockInterface* FieldAssistant::GetBlock(int x, int y) const {
  Cell* s = Cell::GetCell(x, y);
  return s ? s->block.get() : nullptr;
}

engine::Ref<Jelly> FieldAssistant::GetJelly(int x, int y) const {
  Cell* s = Cell::GetCell(x, y);
  return s ? s->jelly : nullptr;
}

namespace {

// Underlays live under their cell, named by it; a blast hits hundreds of cells in a frame,
// so the name is looked for among the cell's children, not in the whole scene.
void SendToUnderlay(int x, int y, const std::string& name, const char* message) {
  const Cell* cell = Cell::GetCell(x, y);
  if (!cell) return;
  // Only the first active child of that name gets the message; an inactive one is passed over.
  for (engine::Object* child : cell->transform().children())
    if (child->name == name && child->activeInHierarchy()) {
      child->Send(message);
      return;
    }
}

}  // namespace

void FieldAssistant::JellyCrush(int x, int y) { SendToUnderlay(x, y, CellName("Jelly_", x, y), "JellyCrush"); }

void FieldAssistant::WoodCrush(int x, int y) { SendToUnderlay(x, y, CellName("Wood_Block_", x, y), "WoodCrush"); }

void FieldAssistant::BlockCrush(int x, int y, bool radius, bool force) {
  Cell* cell = Cell::GetCell(x, y);
  // The neighbours are hit only while the cell still owns a chip, so a caller that wants them
  // damaged must call before that chip is let go.
  if (radius && cell && cell->GetChip()) {
    for (Side d : GameUtils::straightSides) {
      Cell* near = Cell::GetCell(x + GameUtils::SideOffsetX(d), y + GameUtils::SideOffsetY(d));
      if (!near) continue;
      // A neighbour's blocker decides for itself whether a hit from next door counts.
      if (BlockInterface* b = near->block.get(); b && b->CanBeCrushedByNearCell()) b->BlockCrush(force);
      // Pieces of type "Block" are chips and not blockers, so they are destroyed through the chip.
      if (Chip* c = near->GetChip(); c && c->chipType == "Block") c->DestroyChip();
    }
  }
  // The cell's own blocker is hit with or without radius, and is not asked about hits from next
  // door.
  if (cell)
    if (BlockInterface* b = cell->block.get()) b->BlockCrush(force);
}

void FieldAssistant::WeedGoldGrow(const std::vector<engine::Ref<Chip>>& chips) {
  std::vector<Cell*> cells;
  cells.reserve(chips.size());
  // Chips that are gone or belong to no cell drop out here, so the spreading gets only cells that
  // exist.
  for (const engine::Ref<Chip>& ref : chips)
    if (const Chip* chip = ref.get())
      if (Cell* cell = chip->cell()) cells.push_back(cell);
  if (spreadGold) spreadGold(cells);
}

void FieldAssistant::WeedGoldGrow(const std::vector<engine::Ref<Cell>>& list) {
  std::vector<Cell*> cells;
  cells.reserve(list.size());
  for (const engine::Ref<Cell>& ref : list)
    if (Cell* cell = ref.get()) cells.push_back(cell);
  // Until a spreading function has been registered, the call has no effect.
  if (spreadGold) spreadGold(cells);
}

/*
 * Links the cells of a board into a neighbour graph and gives the rest of the game its way to a
 * cell's chip, gravity and score. Initialize builds the links from the registered cells and wipes
 * all border marks, so borders must be set after it; SetBorder then cuts links out of the graph.
 * Changes to links, gravity or a removed chip are reported to BoardChanges.
 */
#include "board/cell.h"

#include <cmath>

#include "board/board_changes.h"
#include "board/cell_gravity.h"
#include "board/cell_teleport.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/game_utils.h"
#include "board/play_state.h"
#include "board/score_bubble.h"
#include "engine/scene.h"

namespace {

// Null and values outside 1 to 8 share slot 0, which Cut refuses to touch and operator[] answers
// with null.
size_t At(Side side) {
  auto i = static_cast<int32_t>(side);
  return i > 0 && i < 9 ? static_cast<size_t>(i) : 0;
}

}  // namespace

void Cell::Awake() {
  chipHolder = Get<ChipHolder>();
  cellGravity = Get<CellGravity>();
  cellTeleport = Get<CellTeleport>();
}

// Which cells are there, and which are on, is part of what the match board reads.
void Cell::OnEnable() { BoardChanges::MarkAll(); }
void Cell::OnDisable() { BoardChanges::MarkAll(); }
void Cell::OnDestroy() { BoardChanges::MarkAll(); }

Cell* Cell::operator[](Side side) const {
  size_t i = At(side);
  return i == 0 ? nullptr : nearCell[i].get();
}

// Only an object active in the hierarchy counts, so a switched-off cell is no neighbour.
Cell* Cell::FindNearCell(int x, int y, Side side) {
  int nx = x + GameUtils::SideOffsetX(side);
  int ny = y + GameUtils::SideOffsetY(side);
  std::string name = ObjectName(nx, ny);
  // The cell registered for that position nearly always is the one; the name decides.
  if (Cell* s = all().At(nx, ny); s && s->object().name == name && s->object().activeInHierarchy()) return s;
  // A board's cells all lie in its folder; searching the whole scene is for cells without one.
  engine::Object* o = folder() ? folder()->transform.Find(name) : engine::Scene::Find(name);
  return o && o->activeInHierarchy() ? o->Get<Cell>() : nullptr;
}

void Cell::Initialize() {
  BoardChanges::MarkAll();
  for (const auto& [key, ref] : all()) {
    Cell* s = ref.get();
    if (!s) continue;
    s->nearCell = {};
    s->borderMask = {};
    for (Side d : GameUtils::allSides) s->nearCell[At(d)] = FindNearCell(s->x, s->y, d);
  }
  // This needs a second pass, since the gravity links read neighbours that the first pass may not
  // have filled yet. A cell falling towards Bottom sets the mirrored side on the cell it feeds;
  // with two feeders, the later entry wins.
  for (const auto& [key, ref] : all()) {
    Cell* s = ref.get();
    if (!s) continue;
    if (CellGravity* g = s->cellGravity.get()) {
      Cell* fed = (*s)[g->gravityDirection];
      if (fed && fed->cellGravity) fed->cellGravity->fallingDirection = GameUtils::MirrorSide(g->gravityDirection);
    }
    if (CellTeleport* t = s->cellTeleport.get()) t->Initialize();
  }
}

void Cell::SetGravity(bool open) {
  gravity = open;
  BoardChanges::Mark(this);
}

Chip* Cell::GetChip() const {
  ChipHolder* holder = chipHolder.get();
  return holder ? holder->GetChip() : nullptr;
}

void Cell::SetChip(Chip* c) {
  ChipHolder* holder = chipHolder.get();
  if (!holder) return;
  // A null chip leaves both grids as they were, unlike RemoveChip, which resets them to -1 and 0.
  if (c) {
    FieldAssistant::MirrorChip(x, y, c->id);
    FieldAssistant::MirrorPower(x, y, c->powerId);
  }
  holder->SetChip(c);
}

void Cell::RemoveChip() {
  ChipHolder* holder = chipHolder.get();
  if (!holder) return;
  FieldAssistant::MirrorChip(x, y, -1);
  FieldAssistant::MirrorPower(x, y, 0);
  holder->chip = nullptr;
  BoardChanges::Mark(this);
}

void Cell::CrushChip() {
  if (ChipHolder* holder = chipHolder.get()) holder->CrushChip();
}

void Cell::SetScore(float s) {
  // Under the default rounding mode ties go to the even number, so a product of 2.5 adds 2. The
  // bubble shows even without a session.
  int amount = static_cast<int>(std::nearbyint(static_cast<float>(PlayState::scoreC) * s));
  if (PlayState::Current()) PlayState::Current()->score += amount;
  ScoreBubble::Bubbling(amount, transform());
}

bool Cell::GetShadow() const {
  CellGravity* g = cellGravity.get();
  return g && g->shadow;
}

void Cell::Cut(Side side) {
  BoardChanges::MarkAll();
  size_t i = At(side);
  if (i == 0) return;
  // The neighbour's link back goes first, while this cell can still reach it.
  if (Cell* n = nearCell[i].get()) n->nearCell[At(GameUtils::MirrorSide(side))] = nullptr;
  nearCell[i] = nullptr;
}

void Cell::SetBorder(Side side) {
  borderMask[At(side)] = true;
  for (Side d : GameUtils::straightSides)
    if (borderMask[At(d)]) Cut(d);
  // A slanted link goes only once both straight sides next to it are marked, whichever came first.
  // Cutting a link again on a later call changes nothing.
  for (Side d : GameUtils::slantedSides)
    if (borderMask[At(GameUtils::SideHorizontal(d))] && borderMask[At(GameUtils::SideVertical(d))]) Cut(d);
}

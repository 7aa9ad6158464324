/*
 * Links the board's cells into a graph and routes chip changes through each cell's holder.
 * Initialize fills nearSlot from the registered cells, and gravity back-links and teleports follow
 * once every link exists. Borders then remove links, so SetBorder must come after Initialize,
 * which wipes both links and border marks. Chip changes also update the grids kept by
 * FieldAssistant, so the board and its mirror agree.
 */
#include "board/slot.h"

#include <cmath>

#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/game_utils.h"
#include "board/slot_for_chip.h"
#include "board/slot_gravity.h"
#include "board/slot_teleport.h"
#include "engine/scene.h"
#include "session/session_assistant.h"
#include "ui/score_bubble.h"

namespace {

// Entry 0 stands for no direction, so a value such as -1 or 9 cannot index past the nine-entry
// arrays.
size_t At(Side side) {
  auto i = static_cast<int32_t>(side);
  return i > 0 && i < 9 ? static_cast<size_t>(i) : 0;
}

}  // namespace

void Slot::Awake() {
  slotForChip = Get<SlotForChip>();
  slotGravity = Get<SlotGravity>();
  slotTeleport = Get<SlotTeleport>();
}

Slot* Slot::operator[](Side side) const {
  size_t i = At(side);
  return i == 0 ? nullptr : nearSlot[i].get();
}

Slot* Slot::FindNearSlot(int x, int y, Side side) {
  int nx = x + GameUtils::SideOffsetX(side);
  int ny = y + GameUtils::SideOffsetY(side);
  std::string name = ObjectName(nx, ny);
  // The cell registered for that position nearly always is the one; the name decides.
  if (Slot* s = all.At(nx, ny); s && s->object().name == name && s->object().activeInHierarchy()) return s;
  // A board's cells all lie in its folder; searching the whole scene is for cells without one.
  engine::Object* o = folder ? folder->transform.Find(name) : engine::Scene::Find(name);
  return o && o->activeInHierarchy() ? o->Get<Slot>() : nullptr;
}

void Slot::Initialize() {
  for (const auto& [key, ref] : all) {
    Slot* s = ref.get();
    if (!s) continue;
    s->nearSlot = {};
    s->borderMask = {};
    for (Side d : GameUtils::allSides) s->nearSlot[At(d)] = FindNearSlot(s->x, s->y, d);
  }
  // A separate pass, because operator[] reads links that the first loop may not yet have filled
  // for this cell.
  for (const auto& [key, ref] : all) {
    Slot* s = ref.get();
    if (!s) continue;
    // A cell whose gravity is Bottom gives the cell below it a fallingDirection of Top; where two
    // cells feed one, the later visited wins.
    if (SlotGravity* g = s->slotGravity.get()) {
      Slot* fed = (*s)[g->gravityDirection];
      if (fed && fed->slotGravity) fed->slotGravity->fallingDirection = GameUtils::MirrorSide(g->gravityDirection);
    }
    if (SlotTeleport* t = s->slotTeleport.get()) t->Initialize();
  }
}

Chip* Slot::GetChip() const {
  SlotForChip* holder = slotForChip.get();
  return holder ? holder->GetChip() : nullptr;
}

// The holder mirrors only the colour, so the power is mirrored here. A null chip skips both and
// leaves the holder to write -1.
void Slot::SetChip(Chip* c) {
  SlotForChip* holder = slotForChip.get();
  if (!holder) return;
  if (c) {
    FieldAssistant::MirrorChip(x, y, c->id);
    FieldAssistant::MirrorPower(x, y, c->powerId);
  }
  holder->SetChip(c);
}

// Clears the holder's field directly, since its SetChip(nullptr) would also reset the chip's
// parentSlot.
void Slot::RemoveChip() {
  SlotForChip* holder = slotForChip.get();
  if (!holder) return;
  FieldAssistant::MirrorChip(x, y, -1);
  FieldAssistant::MirrorPower(x, y, 0);
  holder->chip = nullptr;
}

void Slot::CrushChip() {
  if (SlotForChip* holder = slotForChip.get()) holder->CrushChip();
}

void Slot::SetScore(float s) {
  // Under the default rounding mode halves go to the even number: a product of 2.5 adds 2, and 3.5
  // adds 4.
  int amount = static_cast<int>(std::nearbyint(static_cast<float>(SessionAssistant::scoreC) * s));
  if (SessionAssistant::main) SessionAssistant::main->score += amount;
  ScoreBubble::Bubbling(amount, transform());
}

bool Slot::GetShadow() const {
  SlotGravity* g = slotGravity.get();
  return g && g->shadow;
}

void Slot::Cut(Side side) {
  size_t i = At(side);
  if (i == 0) return;
  // The neighbour's link back goes first, while this cell's own link can still find it.
  if (Slot* n = nearSlot[i].get()) n->nearSlot[At(GameUtils::MirrorSide(side))] = nullptr;
  nearSlot[i] = nullptr;
}

void Slot::SetBorder(Side side) {
  borderMask[At(side)] = true;
  for (Side d : GameUtils::straightSides)
    if (borderMask[At(d)]) Cut(d);
  // A diagonal is cut only when both its straight sides are marked: Top alone keeps TopRight, Top
  // and Right together cut it.
  for (Side d : GameUtils::slantedSides)
    if (borderMask[At(GameUtils::SideHorizontal(d))] && borderMask[At(GameUtils::SideVertical(d))]) Cut(d);
}

/*
 * Fills cells with weed and spreads it. Initialize shuts the cell to falling chips and lists the
 * weed; a counted hit starts the routine that plays the break, reopens the cell and destroys the
 * object. GrowthStep adds the swaps since lastWeedCrush to the shared seed, and Grow spends it
 * beside listed weed. Placing and clearing weed also update the FieldAssistant mirror, which has
 * to agree with the cells.
 */
#include "blockers/weed.h"
#include "engine/world.h"

#include <algorithm>

#include "blockers/jelly.h"
#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/game_utils.h"
#include "board/play_state.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "services/audio_assistant.h"
#include "services/content_assistant.h"

namespace {

// The record's blocker code of weed.
constexpr int kWeedCode = 4;

int SwapEvent() { return PlayState::Current() ? PlayState::Current()->swapEvent : 0; }

// A cell weed may overgrow: no blocker or jelly there, and no sugar chip (an empty cell will do).
bool Overgrowable(const Cell& cell) {
  if (cell.block || cell.jelly) return false;
  const Chip* chip = cell.GetChip();
  return !chip || chip->chipType != "SugarChip";
}

}  // namespace

void Weed::Initialize() {
  if (Cell* own = cell.get()) own->SetGravity(false);
  // Takes the current event as already counted, so weed grown during an event cannot be cleared by
  // an unforced hit of that same event.
  eventCountBorn = CurrentEvent();
  if (std::ranges::none_of(all(), [this](const engine::Ref<Weed>& w) { return w.get() == this; })) all().emplace_back(this);
}

void Weed::Start() { anim = Get<engine::Animation>(); }

void Weed::OnDestroy() {
  std::erase_if(all(), [this](const engine::Ref<Weed>& w) { return !w || w.get() == this; });
}

void Weed::BlockCrush(bool force) {
  if (destroying || !CountHit(eventCountBorn, force)) return;
  lastWeedCrush() = SwapEvent();
  if (Cell* own = cell.get()) own->SetScore(1);
  StartRoutine(DestroyingRoutine());
}

engine::Routine Weed::DestroyingRoutine() {
  destroying = true;
  AudioAssistant::Shot("WeedCrush");
  if (engine::Animation* a = anim.get(); a && a->Play("JellyDestroy"))
    while (anim && anim->IsPlaying("JellyDestroy")) co_await engine::NextFrame{};
  // The cell stays blocked until the break animation ends. Its block is emptied before Reshading,
  // because the shadow map must see the open cell and the object itself goes only later.
  if (Cell* own = cell.get()) {
    own->SetGravity(true);
    if (own->block.get() == this) own->block = nullptr;
    FieldAssistant::MirrorBlock(own->x, own->y, 0);
    CellGravity::Reshading();
  }
  engine::Scene::Destroy(&object());
}

void Weed::ResetGrowth(int swapEvent) {
  seed() = 0;
  lastWeedCrush() = swapEvent;
}

void Weed::GrowthStep() {
  const int swaps = SwapEvent();
  // A hit in the current swap has already set the mark to this count, so that swap adds nothing;
  // weed owed from earlier steps still grows below.
  if (lastWeedCrush() < swaps) {
    seed() += swaps - lastWeedCrush();
    lastWeedCrush() = swaps;
  }
  Grow();
}

void Weed::Grow() {
  if (seed() < 1) return;
  // Kept between steps: the growth routine calls this after every swap.
  static engine::PerWorld<std::vector<Cell*>> candidates;
  candidates().clear();
  // A cell is listed once for every weed it touches.
  for (const engine::Ref<Weed>& ref : all()) {
    const Weed* weed = ref.get();
    const Cell* cell = weed ? weed->cell.get() : nullptr;
    if (!cell) continue;
    for (Side side : GameUtils::straightSides)
      if (Cell* near = (*cell)[side]; near && Overgrowable(*near)) candidates().push_back(near);
  }
  while (seed() >= 1 && !candidates().empty()) {
    Cell* cell = candidates()[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates().size())))];
    // Drops every copy of the cell before weed is made, so one call never picks it twice.
    std::erase(candidates(), cell);
    engine::Object* made = ContentAssistant::main() ? ContentAssistant::main()->GetItem("Weed", cell->transform().position()) : nullptr;
    Weed* weed = made ? made->Get<Weed>() : nullptr;
    if (!weed) {
      // Owed growth waits for a catalogue that can make weed.
      if (made) {
        engine::Log::Warning("Weed: the template \"Weed\" has no Weed; no weed grown");
        engine::Scene::Destroy(made);
      }
      return;
    }
    if (Chip* chip = cell->GetChip()) {
      // The chip goes before the weed takes the cell. The mirror is changed only once the cell has
      // really let go of its chip, otherwise it would show an empty cell that still holds one.
      chip->HideChip(false);
      // The move search reads the mirror; the swallowed chip is no longer the cell's.
      if (!cell->GetChip()) {
        FieldAssistant::MirrorChip(cell->x, cell->y, -1);
        FieldAssistant::MirrorPower(cell->x, cell->y, 0);
      }
    }
    made->name = "New_Weed";
    made->transform.SetParent(&cell->object());
    cell->block = weed;
    FieldAssistant::MirrorBlock(cell->x, cell->y, kWeedCode);
    // Must come before Initialize, which uses cell to turn its gravity off and would skip that
    // without one.
    weed->cell = cell;
    AudioAssistant::Shot("WeedCreate");
    weed->Initialize();
    --seed();
  }
}

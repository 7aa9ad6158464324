/*
 * Runs a jelly from its first frame, when it joins the list, to the routine that plays its break
 * and destroys it. Growth belongs to the whole board: seed holds the jellies owed, and
 * lastJellyCrush the swap up to which growth is settled. A counted crush moves that mark forward,
 * GrowthStep charges the swaps after it, and Grow pays the debt beside listed jelly.
 */
#include "blockers/jelly.h"
#include "engine/world.h"

#include <algorithm>

#include "blockers/idle_animation.h"
#include "board/block_interface.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/game_utils.h"
#include "board/play_state.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "services/audio_assistant.h"
#include "services/content_assistant.h"

namespace {

int EventCount() { return PlayState::Current() ? PlayState::Current()->eventCount : 0; }
int SwapEvent() { return PlayState::Current() ? PlayState::Current()->swapEvent : 0; }

bool Listed(const Jelly* jelly) {
  return std::ranges::any_of(Jelly::all(), [jelly](const engine::Ref<Jelly>& j) { return j.get() == jelly; });
}

// A cell jelly may spread into: it holds a chip that is not a sugar chip, and no blocker
// or jelly is there.
bool Overgrowable(const Cell& cell) {
  if (cell.block || cell.jelly) return false;
  const Chip* chip = cell.GetChip();
  return chip && chip->chipType != "SugarChip";
}

}  // namespace

const engine::MessageTable* Jelly::Messages() const {
  static const engine::MessageTable table = engine::MessageTable::Of<Jelly>(engine::On("JellyCrush", &Jelly::JellyCrush));
  return &table;
}

void Jelly::Start() {
  if (!cell) cell = GetInParent<Cell>();
  anim = Get<engine::Animation>();
  ScatterIdleAnimation(object());
  if (Cell* own = cell.get(); own && !own->jelly) own->jelly = this;
  // Grow lists its jellies at once, so without this check they would be listed twice and count
  // double as growth sources.
  if (!Listed(this)) all().emplace_back(this);
}

void Jelly::OnDestroy() {
  std::erase_if(all(), [this](const engine::Ref<Jelly>& j) { return !j || j.get() == this; });
}

void Jelly::JellyCrush() {
  // Several hits in one board event count once. A new jelly holds 0, so no hit counts while the
  // event count is 0.
  if (destroying || eventCountBorn == EventCount()) return;
  eventCountBorn = EventCount();
  lastJellyCrush() = SwapEvent();
  AudioAssistant::Shot("JellyCrush");
  StartRoutine(DestroyingRoutine());
}

engine::Routine Jelly::DestroyingRoutine() {
  destroying = true;
  if (!crushEffect.empty() && ContentAssistant::main()) ContentAssistant::main()->GetItem(crushEffect, transform().position());
  // If Play fails there is no wait. The loop tests anim again each frame, since it can become
  // empty while the routine is suspended.
  if (engine::Animation* a = anim.get(); a && a->Play("BlockDestroy"))
    while (anim && anim->IsPlaying("BlockDestroy")) co_await engine::NextFrame{};
  engine::Scene::Destroy(&object());
}

int Jelly::GoalValue(const Cell* cell) { return cell && cell->jelly ? 100 : 0; }

void Jelly::ResetGrowth(int swapEvent) {
  seed() = 0;
  lastJellyCrush() = swapEvent;
}

void Jelly::GrowthStep() {
  const int swaps = SwapEvent();
  // With the mark at swap 3 and the count at 5, two jellies are owed and the mark becomes 5, so no
  // swap is charged twice. A crush during swap 5 has already set 5, and nothing is added.
  if (lastJellyCrush() < swaps) {
    seed() += swaps - lastJellyCrush();
    lastJellyCrush() = swaps;
  }
  Grow();
}

void Jelly::Grow() {
  if (seed() <= 0) return;
  // Kept between steps: the growth routine calls this after every swap.
  static engine::PerWorld<std::vector<Cell*>> candidates;
  candidates().clear();
  // A cell is listed once for every jelly it touches, so cells beside more jelly are likelier.
  for (const engine::Ref<Jelly>& ref : all()) {
    const Jelly* jelly = ref.get();
    const Cell* cell = jelly ? jelly->cell.get() : nullptr;
    if (!cell) continue;
    for (Side side : GameUtils::straightSides)
      if (Cell* near = (*cell)[side]; near && Overgrowable(*near)) candidates().push_back(near);
  }
  // Candidates were gathered beforehand, so jelly placed here is no source until the next call.
  // With 3 owed and 2 cells free, 2 are placed and 1 stays owed.
  while (seed() > 0 && !candidates().empty()) {
    Cell* cell = candidates()[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates().size())))];
    engine::Object* made = ContentAssistant::main() ? ContentAssistant::main()->GetItem("SingleLayerJelly", cell->transform().position()) : nullptr;
    Jelly* jelly = made ? made->Get<Jelly>() : nullptr;
    if (!jelly) {
      // Owed growth waits for a catalogue that can make jelly.
      if (made) {
        engine::Log::Warning("Jelly: the template \"SingleLayerJelly\" has no Jelly; no jelly grown");
        engine::Scene::Destroy(made);
      }
      return;
    }
    made->name = ObjectName(cell->x, cell->y);
    made->transform.SetParent(&cell->object());
    cell->jelly = jelly;
    jelly->cell = cell;
    AudioAssistant::Shot("WeedCreate");
    all().emplace_back(jelly);
    // Removes every copy of the cell, or it could be drawn again and given a second jelly.
    std::erase(candidates(), cell);
    --seed();
  }
}

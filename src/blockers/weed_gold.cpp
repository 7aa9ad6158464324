/*
 * Makes gold and spreads it over groups of cells. Spread does nothing unless a cell of the group
 * already has gold, then calls Create for those without. Create builds the object and ties it to
 * its cell; Start adds it to the list later.
 */
#include "blockers/weed_gold.h"

#include <algorithm>

#include "blockers/idle_animation.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/field_assistant.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "services/audio_assistant.h"
#include "services/content_assistant.h"

void WeedGold::Start() {
  ScatterIdleAnimation(object());
  if (!main()) main() = this;
  if (std::ranges::none_of(all(), [this](const engine::Ref<WeedGold>& g) { return g.get() == this; }))
    all().emplace_back(this);
}

void WeedGold::OnDestroy() {
  std::erase_if(all(), [this](const engine::Ref<WeedGold>& g) { return !g || g.get() == this; });
}

WeedGold* WeedGold::Create(Cell& cell) {
  engine::Object* made = ContentAssistant::main() ? ContentAssistant::main()->GetItem("WeedGold", cell.transform().position()) : nullptr;
  WeedGold* gold = made ? made->Get<WeedGold>() : nullptr;
  if (!gold) {
    if (made) {
      engine::Log::Warning("WeedGold: the template \"WeedGold\" has no WeedGold; no gold made");
      engine::Scene::Destroy(made);
    }
    return nullptr;
  }
  made->name = ObjectName(cell.x, cell.y);
  made->transform.SetParent(&cell.object());
  cell.weedGold = gold;
  return gold;
}

void WeedGold::Spread(const std::vector<Cell*>& cells) {
  // Entries are followed without a null check, so the caller must pass real cells. An empty group
  // returns here.
  if (std::ranges::none_of(cells, [](const Cell* s) { return static_cast<bool>(s->weedGold); })) return;
  // Create sets weedGold at once, so a cell listed twice gets one gold, and the sound plays only
  // for gold really made.
  for (Cell* cell : cells)
    if (!cell->weedGold && Create(*cell)) AudioAssistant::Shot("WeedCreate");
}

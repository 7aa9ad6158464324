/*
 * Keeps an empty cell supplied with plain chips while the session is live and allows gravity.
 * Update goes through its conditions in order and asks GravitySteps last, so a step is taken only
 * when a chip is really due. The chip that is made is announced through BoardEvents::chipEntering.
 * If the cell does not end up owning it, the chip is destroyed and the generator switches itself
 * off.
 */
#include "board/chip_generator.h"

#include "board/block_interface.h"
#include "board/board_events.h"
#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/game_utils.h"
#include "board/gravity_steps.h"
#include "board/play_state.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/time.h"

void ChipGenerator::Awake() {
  cell = Get<Cell>();
  chipHolder = Get<ChipHolder>();
}

void ChipGenerator::Update() {
  const PlayState* session = PlayState::Current();
  if (!session || !session->Live() || !session->CanIGravity()) return;
  Cell* own = cell.get();
  if (!own || own->GetChip() || own->block) return;
  double now = engine::Time::time();
  // lastTime starts at -10, so nothing holds back the first chip: even at time 0 the limit is -10
  // + 0.15.
  if (now < static_cast<double>(lastTime) + delay) return;
  FieldAssistant* factory = FieldAssistant::main();
  if (!factory || !GravitySteps::Take()) return;
  lastTime = static_cast<float>(now);

  // A cell without CellGravity counts as pulling to the bottom, so its chips enter from the
  // opposite side.
  const CellGravity* g = own->cellGravity.get();
  Side back = GameUtils::MirrorSide(g ? g->gravityDirection : Side::Bottom);
  engine::Vec2 offset{static_cast<float>(GameUtils::SideOffsetX(back)), static_cast<float>(GameUtils::SideOffsetY(back))};
  Chip* made = factory->GetNewSimpleChip(own->x, own->y, own->transform().position() + offset * kEntryDistance);
  if (made && own->GetChip() == made) {
    BoardEvents::chipEntering().Invoke(*made, *own, back);
    return;
  }
  // Nothing was made, or the cell cannot hold it: trying again every few frames would only
  // pile up chips that belong nowhere.
  if (made) engine::Scene::Destroy(&made->object());
  engine::Log::Warning("ChipGenerator: cell " + own->key() + " cannot take a new chip; its generator stops");
  SetEnabled(false);
}

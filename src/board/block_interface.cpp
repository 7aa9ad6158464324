#include "board/block_interface.h"

#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/field_assistant.h"
#include "board/play_state.h"
#include "services/content_assistant.h"

int BlockInterface::CurrentEvent() { return PlayState::Current() ? PlayState::Current()->eventCount : 0; }

bool BlockInterface::CountHit(int& eventCountBorn, bool force) {
  const int now = CurrentEvent();
  if (eventCountBorn == now && !force) return false;
  eventCountBorn = now;
  return true;
}

engine::Object* BlockInterface::Effect(std::string_view name, engine::Vec2 position) {
  return ContentAssistant::main() ? ContentAssistant::main()->GetItem(name, position) : nullptr;
}

void BlockInterface::FreeCell() {
  Cell* own = cell.get();
  if (!own) return;
  own->SetGravity(true);
  own->SetScore(10);
  // At once, not when the object goes at the end of the frame: the shadow map must see the
  // open cell.
  if (own->block.get() == this) own->block = nullptr;
  FieldAssistant::MirrorBlock(own->x, own->y, 0);
  CellGravity::Reshading();
}

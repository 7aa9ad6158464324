// The teleport move of AnimationAssistant, kept apart from its swap animations.
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/cell.h"
#include "session/animation_assistant.h"

void AnimationAssistant::TeleportChip(Chip* chip, Cell* target) { StartRoutine(TeleportChipRoutine(chip, target)); }

engine::Routine AnimationAssistant::TeleportChipRoutine(engine::Ref<Chip> chip, engine::Ref<Cell> target) {
  // A started routine runs up to its first wait at once, so the hand-over is in this frame.
  Chip* c = chip.get();
  Cell* to = target.get();
  if (c && to && c->parentCell && !c->destroying && !to->GetChip() && to->gravity) to->SetChip(c);
  co_return;
}

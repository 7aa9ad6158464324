// The teleport move of AnimationAssistant, kept apart from its swap animations.
#include "board/chip.h"
#include "board/slot_for_chip.h"
#include "board/slot.h"
#include "session/animation_assistant.h"

void AnimationAssistant::TeleportChip(Chip* chip, Slot* target) { StartRoutine(TeleportChipRoutine(chip, target)); }

engine::Routine AnimationAssistant::TeleportChipRoutine(engine::Ref<Chip> chip, engine::Ref<Slot> target) {
  // A started routine runs up to its first wait at once, so the hand-over is in this frame.
  Chip* c = chip.get();
  Slot* to = target.get();
  if (c && to && c->parentSlot && !c->destroying && !to->GetChip() && to->gravity) to->SetChip(c);
  co_return;
}

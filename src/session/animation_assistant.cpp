/*
 * Hooks TeleportChip into CellTeleport::move while this is the main instance; the hook captures
 * this, so OnDestroy has to clear it.
 */
#include "session/animation_assistant.h"

#include "board/cell_teleport.h"
#include "pieces/bomb_mix_effect.h"

void AnimationAssistant::Awake() {
  main() = this;
  CellTeleport::move() = [this](Chip* chip, Cell* target) { TeleportChip(chip, target); };
}

void AnimationAssistant::Start() { BombMixEffect::Initialize(); }

void AnimationAssistant::OnDestroy() {
  if (main() != this) return;
  main() = nullptr;
  CellTeleport::move() = nullptr;
}

/*
 * Wears a stone down by one level per hit. Above level 1, Hit lowers the level and ReloadLevel
 * makes the stone ready for the next hit; at level 1, it holds a matching share for a moment,
 * leaves the cell and shrinks away.
 */
#include "pieces/stone_chip.h"

#include "board/chip.h"
#include "engine/scene.h"
#include "services/audio_assistant.h"

void StoneChip::Awake() {
  Piece::Awake();
  anim = Get<engine::Animation>();
  sr = Get<engine::SpriteRenderer>();
}

const engine::MessageTable* StoneChip::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<StoneChip>(engine::On("DestroyChipFunction", &StoneChip::DestroyChipFunction));
  return &table;
}

void StoneChip::ShowSprite(int index) {
  // A level past the authored pictures keeps the picture it has.
  if (index < 0 || index >= static_cast<int>(sprites.size())) return;
  if (engine::SpriteRenderer* r = sr.get()) r->sprite = sprites[static_cast<size_t>(index)];
}

void StoneChip::Initialize() {
  if (Chip* c = chip.get()) {
    c->id = -1;
    c->StateChanged();
  }
  // The creator's value serves as the picture index before it is raised. For a level-2 stone it is
  // 1: sprites[1] is shown, level becomes 2 and Settle keeps the stone fixed.
  ShowSprite(level);
  ++level;
  StartRoutine(Settle());
}

engine::Routine StoneChip::Settle() {
  co_await engine::Seconds{settleDelay};
  // Reads the level after the delay, so a hit that brought it from 2 to 1 meanwhile leaves the
  // stone movable.
  if (Chip* c = chip.get()) c->canMove = level == 1;
}

void StoneChip::ReloadLevel() {
  ShowSprite(level - 1);
  if (Chip* c = chip.get()) {
    c->canMove = level == 1;
    // While this stays set the chip counts as already going, though the stone has survived the
    // hit.
    c->destroying = false;
    c->StateChanged();
  }
}

void StoneChip::DestroyChipFunction() { StartRoutine(Hit()); }

engine::Routine StoneChip::Hit() {
  Chip* c = chip.get();
  if (!c) co_return;
  if (level >= 2) {
    --level;
    ReloadLevel();
    c->SetScore(1);
    AudioAssistant::Shot("StoneCrush");
    Effect("StoneCrush", transform().position());
    co_return;
  }

  SetMatching(true);
  AudioAssistant::Shot("StoneCrush");
  engine::Animation* a = anim.get();
  const bool shrinking = a && a->Play("Minimizing");
  co_await engine::Seconds{settleDelay};
  SetMatching(false);
  if ((c = chip.get())) {
    c->SetScore(1);
    c->ParentRemove();
  }
  Effect("StoneCrush", transform().position());
  while (shrinking && anim && anim->IsPlaying("Minimizing")) co_await engine::NextFrame{};
  engine::Scene::Destroy(&object());
}

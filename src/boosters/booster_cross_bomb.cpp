#include "boosters/booster_cross_bomb.h"

#include "board/block_interface.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "engine/object.h"
#include "pieces/bomb_mix_effect.h"
#include "pieces/stone_chip.h"
#include "services/audio_assistant.h"

namespace {

// A chip the finger's strike takes out of its cell at once: a plain chip, or a stone at its
// last level, that no blocker holds. Special pieces go off in their own time (an area bomb
// waits for a still board between its blasts), sugar is collected, a hard stone only loses
// a level and a blocker takes the hit instead of its chip.
bool Strikable(const Cell* cell) {
  const Chip* chip = cell && !cell->block ? cell->GetChip() : nullptr;
  if (!chip || chip->destroying) return false;
  if (chip->chipType == "SimpleChip") return true;
  const StoneChip* stone = chip->object().Get<StoneChip>();
  return stone && stone->level <= 1;
}

}  // namespace

engine::Routine BoosterCrossBomb::Act() {
  Hide(finger.get());
  co_await WaitStill(0.1f);
  co_await engine::Until{[this] { return Strikable(target.get()); }};
  Commit();
  engine::Ref<Cell> cell = target;
  AudioAssistant::Shot("MagicFinger");
  ShowAnimation(finger.get(), cell->transform().position());
  PausePlay();
  co_await engine::Seconds{kPointTime};

  // Decided again after the point: a target that changed meanwhile costs nothing.
  if (Strikable(cell.get())) {
    engine::Ref<Chip> struck = cell->GetChip();
    Spend("finger");
    struck->DestroyChip();
    while (cell && struck && struck->cell() == cell.get()) co_await engine::NextFrame{};
    if (cell) {
      BombMixEffect::Mix({"CrossBomb", "CrossBomb"}, cell->chipHolder.get(), 0);
      co_await engine::Seconds{0.1f};
    }
  }
  ResumePlay();
  while (AnimationPlaying(finger.get())) co_await engine::NextFrame{};
  End(finger.get());
}

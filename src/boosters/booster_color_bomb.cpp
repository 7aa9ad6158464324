#include "boosters/booster_color_bomb.h"

#include "board/block_interface.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "pieces/bomb_mix_effect.h"
#include "services/audio_assistant.h"

namespace {

// A piece a colour bomb mixes with, free in its cell: sugar, stones, hearts, ladybirds and
// chips under a blocker would be taken without a mix.
Chip* Mixable(const Cell* cell) {
  Chip* chip = cell && !cell->block ? cell->GetChip() : nullptr;
  return chip && !chip->destroying && BombMixEffect::ContainsPair("ColorBomb", chip->chipType) ? chip : nullptr;
}

}  // namespace

engine::Routine BoosterColorBomb::Act() {
  Hide(finger.get());
  co_await WaitStill(0.1f);
  co_await engine::Until{[this] { return Mixable(target.get()) != nullptr; }};
  Commit();
  engine::Ref<Cell> cell = target;
  AudioAssistant::Shot("MagicFinger");
  ShowAnimation(finger.get(), cell->transform().position());
  co_await engine::Seconds{kPointTime};

  // The piece may have gone meanwhile (a cascade); the shaker then waits for nothing more.
  if (Chip* chip = Mixable(cell.get())) {
    engine::Ref<Chip> piece = chip;
    BombMixEffect::Mix({"ColorBomb", chip->chipType}, chip->parentCell.get(), chip->id);
    if (Chip* c = piece.get()) c->HideChip(true);
    Spend("shaker");
    co_await engine::Seconds{0.1f};
  }
  while (AnimationPlaying(finger.get())) co_await engine::NextFrame{};
  End(finger.get());
}

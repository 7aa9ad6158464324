#include "boosters/booster_cross_bomb.h"

#include "board/chip.h"
#include "board/cell.h"
#include "board/chip_holder.h"
#include "engine/time.h"
#include "pieces/bomb_mix_effect.h"
#include "ui/audio_assistant.h"

namespace {
bool Qualifies(const Cell* cell) {
  const Chip* chip = cell ? cell->GetChip() : nullptr;
  return chip && chip->chipType != "SugarChip";
}
}  // namespace

engine::Routine BoosterCrossBomb::Act() {
  Hide(finger.get());
  co_await WaitStill(0.1f);
  co_await engine::Until{[this] { return Qualifies(target.get()); }};
  Commit();
  engine::Ref<Cell> cell = target;
  AudioAssistant::Shot("MagicFinger");
  ShowAnimation(finger.get(), cell->transform().position());
  PausePlay();
  co_await engine::Seconds{kPointTime};

  if (Cell* s = cell.get())
    if (Chip* chip = s->GetChip()) chip->DestroyChip();
  const double giveUp = engine::Time::time() + kGiveUpTime;
  while (cell && cell->GetChip() && engine::Time::time() < giveUp) co_await engine::NextFrame{};
  ResumePlay();
  if (cell && !cell->GetChip()) {
    BombMixEffect::Mix({"CrossBomb", "CrossBomb"}, cell->chipHolder.get(), 0);
    Spend("finger");
    co_await engine::Seconds{0.1f};
  }
  while (AnimationPlaying(finger.get())) co_await engine::NextFrame{};
  End(finger.get());
}

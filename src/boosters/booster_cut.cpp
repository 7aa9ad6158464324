/*
 * Runs the scoop as a single routine: it waits for a still board and a fitting target, commits,
 * lets the animation play for kScoopTime, then pays and hits the cell.
 */
#include "boosters/booster_cut.h"

#include "board/cell.h"
#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/play_state.h"

namespace {
bool Qualifies(const Cell* cell) {
  if (!cell) return false;
  const Chip* chip = cell->GetChip();
  return !chip || chip->chipType != "SugarChip";
}
}  // namespace

engine::Routine BoosterCut::Act() {
  Hide(spoon.get());
  co_await WaitStill(0.1f);
  co_await engine::Until{[this] { return Qualifies(target.get()); }};
  Commit();
  // Copied because Update goes on overwriting target with later taps while the scoop runs.
  engine::Ref<Cell> cell = target;
  ShowAnimation(spoon.get(), cell->transform().position());
  HoldPanels();
  co_await engine::Seconds{kScoopTime};

  // Payment sits inside this check, so nothing is spent if the cell is gone.
  if (Cell* s = cell.get()) {
    Spend("spoon");
    if (PlayState::Current()) PlayState::Current()->EventCounter();
    if (Chip* chip = s->GetChip()) {
      chip->SetScore(0.3f);
      chip->DestroyChip();
    }
    FieldAssistant::JellyCrush(s->x, s->y);
    FieldAssistant::WoodCrush(s->x, s->y);
    FieldAssistant::BlockCrush(s->x, s->y, true, false);
  }
  while (AnimationPlaying(spoon.get())) co_await engine::NextFrame{};
  End(spoon.get());
}

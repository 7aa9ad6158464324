#include "boosters/booster_switch.h"

#include <algorithm>

#include "board/cell.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/control_assistant.h"
#include "board/play_state.h"
#include "services/ui_assistant.h"
#include "session/animation_assistant.h"

namespace {
// The normal swap again, while the swap input it belongs to is still there.
void RestoreSwap() {
  if (ControlAssistant::main()) ControlAssistant::RestorePlayerSwap();
}
}  // namespace

float BoosterSwitch::HandTurn(Side s) {
  switch (s) {
    case Side::Top: return 180;
    case Side::Right: return 90;
    case Side::Left: return -90;
    default: return 0;
  }
}

void BoosterSwitch::OnEnable() { StartRoutine(Switch()); }

void BoosterSwitch::OnDisable() {
  RestoreSwap();
  BoosterMode::OnDisable();
}

void BoosterSwitch::Record(Chip* chip, Side towards) {
  ChipHolder* holder = chip ? chip->parentCell.get() : nullptr;
  Cell* next = holder ? (*holder)[towards] : nullptr;
  Chip* other = next ? next->GetChip() : nullptr;
  // A swap the board would refuse (a stone, a chip under a branch) is not the hand's to
  // make: it waits for another drag, and nothing is spent.
  if (!other || !AnimationAssistant::main() || !AnimationAssistant::main()->Accepts(chip, other)) return;
  first = chip;
  second = other;
  side = towards;
}

engine::Routine BoosterSwitch::Switch() {
  Hide(hand.get());
  co_await WaitStill(0.1f);
  first = nullptr;
  second = nullptr;
  engine::Ref<BoosterSwitch> self(this);
  ControlAssistant::swap() = [self](Chip* chip, Side towards) {
    if (BoosterSwitch* b = self.get()) b->Record(chip, towards);
  };
  co_await engine::Until{[this] { return first && second; }};
  Commit();
  RestoreSwap();
  ShowAnimation(hand.get(), first->transform().position(), HandTurn(side));
  co_await engine::Seconds{kShowTime};

  PlayState* session = PlayState::Current();
  AnimationAssistant* animation = AnimationAssistant::main();
  // Paid only for a swap the board still takes once the hand has shown it.
  if (session && animation && animation->Accepts(first.get(), second.get())) {
    Spend("hand");
    // Whatever the swap takes of the moves and the swap count is given back once it is over:
    // a refused swap took nothing, a mix of two pieces takes its move later than a swap does.
    const int moves = session->movesCount;
    const int swaps = session->swapEvent;
    animation->SwapTwoItem(first.get(), second.get(), true);
    while ((AnimationAssistant::main() && AnimationAssistant::main()->swapping) ||
           (PlayState::Current() && PlayState::Current()->animate > 0))
      co_await engine::NextFrame{};
    if (PlayState* s = PlayState::Current()) {
      s->movesCount += std::max(0, moves - s->movesCount);
      s->swapEvent -= std::max(0, s->swapEvent - swaps);
    }
  }
  while (AnimationPlaying(hand.get())) co_await engine::NextFrame{};
  if (UIAssistant::main()) UIAssistant::main()->ShowPage("Field");
  End(hand.get());
}

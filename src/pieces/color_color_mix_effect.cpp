#include <vector>

#include "board/field_assistant.h"
#include "board/slot.h"
#include "pieces/mix_effects.h"
#include "session/session_assistant.h"
#include "ui/audio_assistant.h"

bool ColorColorMixEffect::StillAround() {
  const SessionAssistant* s = SessionAssistant::main;
  if (!s || !s->isPlaying) return false;
  const Chip* own = GetChip();
  for (const auto& entry : Slot::all) {
    const Slot* cell = entry.second.get();
    const Chip* c = cell ? cell->GetChip() : nullptr;
    if (c && c != own && !c->IsGravity()) return false;
  }
  return true;
}

engine::Routine ColorColorMixEffect::Work() {
  co_await TakePlace(true);
  // A still board, its own chip aside: a blast that reached the cell has marked it.
  co_await engine::Until{[this] { return StillAround(); }};
  if (SessionAssistant::main) SessionAssistant::main->EventCounter();
  AudioAssistant::Shot("ColorBombCrush");
  co_await engine::Seconds{0.15};

  pause.Hold();
  std::vector<engine::Ref<Slot>> board;
  board.reserve(Slot::all.size());
  for (const auto& entry : Slot::all) board.push_back(entry.second);
  FieldAssistant::WeedGoldGrow(board);
  co_await engine::Seconds{0.1};

  // Each square covers the last one again, so inner cells take a blocker hit per step.
  const int w = FieldAssistant::width(), h = FieldAssistant::height();
  for (int a = 1;; ) {
    for (int x = sx - a; x <= sx + a; ++x) {
      if (x < 0 || x >= w) continue;
      for (int y = sy - a; y <= sy + a; ++y) {
        if (y < 0 || y >= h) continue;
        FieldAssistant::BlockCrush(x, y, true, false);
        Slot* s = Slot::GetSlot(x, y);
        Chip* c = s ? s->GetChip() : nullptr;
        if (!c || c == chip.get()) continue;
        c->SetScore(0.3f);
        c->HideChip(true);
      }
    }
    if (++a >= 18) break;
    co_await engine::Seconds{0.1};
  }

  if (Chip* own = GetChip()) own->HideChip(true);
  co_await engine::Seconds{0.15};
  pause.Release();
  destroingLock = false;
  DestroyChipFunction();
}

#include <algorithm>
#include <utility>
#include <vector>

#include "board/board_events.h"
#include "board/cell.h"
#include "board/field_assistant.h"
#include "board/play_state.h"
#include "engine/time.h"
#include "pieces/mix_effects.h"
#include "services/audio_assistant.h"

bool ColorColorMixEffect::StillAround() {
  const PlayState* s = PlayState::Current();
  if (!s || !s->isPlaying) return false;
  const Chip* own = GetChip();
  for (const auto& entry : Cell::all()) {
    const Cell* cell = entry.second.get();
    const Chip* c = cell ? cell->GetChip() : nullptr;
    if (c && c != own && !c->IsGravity()) return false;
  }
  return true;
}

engine::Routine ColorColorMixEffect::Work() {
  co_await TakePlace(true);
  // A still board, its own chip aside: a blast that reached the cell has marked it.
  co_await engine::Until{[this] { return StillAround(); }};
  if (PlayState::Current()) PlayState::Current()->EventCounter();
  AudioAssistant::Shot("ColorBombCrush");
  BoardEvents::blast().Invoke({BlastKind::Colour, transform().position(), -1, false, false, 9});
  co_await engine::Seconds{0.15};

  pause.Hold();
  std::vector<engine::Ref<Cell>> board;
  board.reserve(Cell::all().size());
  for (const auto& entry : Cell::all()) board.push_back(entry.second);
  FieldAssistant::WeedGoldGrow(board);
  co_await engine::Seconds{0.1};

  // Each square covers the last one again, so inner cells take a blocker hit per step. Its
  // cells are struck in order over the step's first frames rather than all in one frame.
  const int w = FieldAssistant::width(), h = FieldAssistant::height();
  std::vector<std::pair<int, int>> square;
  for (int a = 1; a < 18; ++a) {
    const double stepStart = engine::Time::time();
    square.clear();
    for (int x = std::max(sx - a, 0); x <= std::min(sx + a, w - 1); ++x)
      for (int y = std::max(sy - a, 0); y <= std::min(sy + a, h - 1); ++y) square.emplace_back(x, y);
    const size_t share = (square.size() + strikeFrames - 1) / strikeFrames;
    for (size_t i = 0; i < square.size(); ++i) {
      if (i > 0 && i % share == 0) co_await engine::NextFrame{};
      const auto [x, y] = square[i];
      FieldAssistant::BlockCrush(x, y, true, false);
      Cell* s = Cell::GetCell(x, y);
      Chip* c = s ? s->GetChip() : nullptr;
      if (!c || c == chip.get()) continue;
      c->SetScore(0.3f);
      c->HideChip(true);
    }
    if (a + 1 < 18) {
      const double left = stepStart + stepTime - engine::Time::time();
      if (left > 0) co_await engine::Seconds{left};
    }
  }

  if (Chip* own = GetChip()) own->HideChip(true);
  co_await engine::Seconds{0.15};
  pause.Release();
  destroyingLock = false;
  DestroyChipFunction();
}

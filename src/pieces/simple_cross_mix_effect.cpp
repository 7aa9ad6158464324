#include <array>
#include <vector>

#include "board/board_events.h"
#include "board/cell.h"
#include "board/field_assistant.h"
#include "board/play_state.h"
#include "pieces/cell_strike.h"
#include "pieces/mix_effects.h"
#include "services/audio_assistant.h"

namespace {

// The cells at distance d: three rows out to each side, three columns up and down. At d = 1
// rows and columns meet in the four corners round the centre, which are listed once, so
// they are crushed and scored once.
std::vector<std::array<int, 2>> Ring(int sx, int sy, int d) {
  std::vector<std::array<int, 2>> cells{{sx + d, sy + 1}, {sx + d, sy}, {sx + d, sy - 1}, {sx - d, sy + 1},
                                        {sx - d, sy},     {sx - d, sy - 1}, {sx, sy + d}, {sx, sy - d}};
  if (d > 1) cells.insert(cells.end(), {{sx - 1, sy + d}, {sx + 1, sy + d}, {sx - 1, sy - d}, {sx + 1, sy - d}});
  return cells;
}

}  // namespace

void SimpleCrossMixEffect::Awake() { anim = Get<engine::Animation>(); }

engine::Routine SimpleCrossMixEffect::Work() {
  co_await TakePlace(true);
  co_await WaitForPlay();
  matching_.Set(true);
  if (PlayState::Current()) PlayState::Current()->EventCounter();
  if (engine::Animation* a = anim.get()) a->Play();
  AudioAssistant::Shot("CrossBombCrush");
  BoardEvents::blast().Invoke({BlastKind::Mix, transform().position(), -1, true, true, 3});
  co_await engine::Seconds{0.1};

  std::vector<engine::Ref<Cell>> cross;
  for (int d = 1; d <= reach; ++d)
    for (const auto& [x, y] : Ring(sx, sy, d)) CellStrike::Collect(cross, x, y);
  FieldAssistant::WeedGoldGrow(cross);

  for (int i = 1; i <= reach; ++i) {
    for (const auto& [x, y] : Ring(sx, sy, i)) CellStrike::Crush(x, y, 0.3f);
    for (const auto& [x, y] : std::array<std::array<int, 2>, 4>{{{sx + i, sy}, {sx - i, sy}, {sx, sy + i}, {sx, sy - i}}})
      if (Cell* s = Cell::GetCell(x, y)) Chip::PushFrom(s->transform().position(), 3, 10);
    co_await engine::Seconds{0.05};
  }
  co_await engine::Seconds{0.1};
  matching_.Set(false);
  co_await Finish();
}

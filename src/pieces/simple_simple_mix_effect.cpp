/*
 * Blasts a round area about the mix's cell. Work takes its place and waits for play before it
 * takes the matching share, then gathers the whole disc for WeedGoldGrow ahead of the first crush.
 * The share is held until the push has had 0.6 seconds to play out.
 */
#include <vector>

#include "board/board_events.h"
#include "board/cell.h"
#include "board/field_assistant.h"
#include "board/play_state.h"
#include "engine/animation.h"
#include "pieces/cell_strike.h"
#include "pieces/mix_effects.h"
#include "services/audio_assistant.h"

namespace {

// Compares squares, so no root is needed. With a radius of 2, the offset (2, 0) gives 4 and is in,
// while (2, 1) gives 5 and is out, which leaves 13 cells.
bool InDisc(int dx, int dy, int r) { return dx * dx + dy * dy <= r * r; }

}  // namespace

engine::Routine SimpleSimpleMixEffect::Work() {
  co_await TakePlace(true);
  co_await WaitForPlay();
  matching_.Set(true);
  if (PlayState::Current()) PlayState::Current()->EventCounter();
  if (engine::Animation* a = Get<engine::Animation>()) a->Play();
  AudioAssistant::Shot("BombCrush");
  BoardEvents::blast().Invoke({BlastKind::Area, transform().position(), -1, false, false, radius});

  std::vector<engine::Ref<Cell>> disc;
  for (int x = sx - radius; x <= sx + radius; ++x)
    for (int y = sy - radius; y <= sy + radius; ++y)
      if (InDisc(x - sx, y - sy, radius)) CellStrike::Collect(disc, x, y);
  FieldAssistant::WeedGoldGrow(disc);
  for (int x = sx - radius; x <= sx + radius; ++x)
    for (int y = sy - radius; y <= sy + radius; ++y)
      if (InDisc(x - sx, y - sy, radius)) CellStrike::Crush(x, y, 0.3f);

  Chip::PushFrom(transform().position(), 5, 30);
  co_await engine::Seconds{0.6};
  matching_.Set(false);
  co_await Finish();
}

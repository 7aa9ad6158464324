/*
 * Sends line-bomb waves in the four straight directions from the cell the effect stands in. After
 * TakePlace it gathers the cells along both lines for the grow step, then strikes outward with
 * CrossBomb's own Crush and timings, holding the matching flag until the tail wait is over.
 */
#include <vector>

#include "board/board_events.h"
#include "board/cell.h"
#include "board/field_assistant.h"
#include "board/game_utils.h"
#include "board/play_state.h"
#include "engine/animation.h"
#include "pieces/cell_strike.h"
#include "pieces/cross_bomb.h"
#include "pieces/mix_effects.h"
#include "services/audio_assistant.h"

engine::Routine CrossCrossMixEffect::Work() {
  co_await TakePlace(true);
  SetMatching(true);
  if (PlayState::Current()) PlayState::Current()->EventCounter();
  if (engine::Animation* a = Get<engine::Animation>()) a->Play("CrossCrossBump");
  AudioAssistant::Shot("CrossBombCrush");
  BoardEvents::blast().Invoke({BlastKind::Mix, transform().position(), -1, true, true, 1});

  std::vector<engine::Ref<Cell>> lines;
  CellStrike::Collect(lines, sx, sy);
  for (int d = 1;; ++d) {
    bool any = false;
    // Collect stands before the || so that it runs for every side; the other way round, the first
    // cell found would skip the remaining sides at that distance.
    for (Side s : GameUtils::straightSides)
      any = CellStrike::Collect(lines, sx + GameUtils::SideOffsetX(s) * d, sy + GameUtils::SideOffsetY(s) * d) || any;
    if (!any) break;
  }
  FieldAssistant::WeedGoldGrow(lines);

  co_await engine::Seconds{CrossBomb::step};
  for (int path = 1;; ++path) {
    int inside = 0;
    for (Side s : GameUtils::straightSides)
      if (CrossBomb::Crush(sx + GameUtils::SideOffsetX(s) * path, sy + GameUtils::SideOffsetY(s) * path)) ++inside;
    if (inside == 0) break;
    co_await engine::Seconds{CrossBomb::step};
  }
  co_await engine::Seconds{CrossBomb::tail};

  SetMatching(false);
  if (Chip* c = GetChip()) c->ParentRemove();
  co_await Finish();
}

/*
 * Runs a line blast as a wave. Once the chip stops moving, Blast gathers the occupied cells around
 * it for the grow step, then calls Crush on one cell per direction at each step outward. The
 * matching flag is held from before the first hit until the wave and its tail are over, and the
 * object is destroyed after its animation ends.
 */
#include "pieces/cross_bomb.h"

#include <vector>

#include "board/board_events.h"
#include "board/cell.h"
#include "board/field_assistant.h"
#include "board/game_utils.h"
#include "engine/scene.h"
#include "pieces/cell_strike.h"
#include "services/audio_assistant.h"

void CrossBomb::Awake() {
  Piece::Awake();
  anim = Get<engine::Animation>();
  AudioAssistant::Shot("CreateCrossBomb");
}

const engine::MessageTable* CrossBomb::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<CrossBomb>(engine::On("DestroyChipFunction", &CrossBomb::DestroyChipFunction));
  return &table;
}

void CrossBomb::DestroyChipFunction() { StartRoutine(Blast()); }

bool CrossBomb::Crush(int x, int y) {
  FieldAssistant::BlockCrush(x, y, true, false);
  Cell* cell = Cell::GetCell(x, y);
  if (Chip* c = cell ? cell->GetChip() : nullptr) {
    c->SetScore(0.3f);
    c->DestroyChip();
    Chip::PushFrom(cell->transform().position(), 3, 7);
  }
  return CellStrike::Inside(x, y);
}

engine::Routine CrossBomb::Blast() {
  while (chip && chip->move) co_await engine::NextFrame{};
  SetMatching(true);
  engine::Animation* a = anim.get();
  const bool animated = a && a->Play("CrossBump");
  AudioAssistant::Shot("CrossBombCrush");

  if (Cell* cell = chip ? chip->cell() : nullptr) {
    const int sx = cell->x, sy = cell->y;
    BoardEvents::blast().Invoke({BlastKind::Line, cell->transform().position(), chip ? chip->id : -1, h, v,
                               std::max(FieldAssistant::width(), FieldAssistant::height())});
    // The wave starts at distance 1, so the bomb's own cell gets its hits here.
    CellStrike::Under(sx, sy);
    // With neither h nor v set this stays empty, and the wave loop ends on its first pass without
    // striking.
    std::vector<Side> directions;
    if (h) directions.insert(directions.end(), {Side::Left, Side::Right});
    if (v) directions.insert(directions.end(), {Side::Top, Side::Bottom});

    std::vector<engine::Ref<Cell>> lines;
    for (int d = 1;; ++d) {
      bool any = false;
      for (Side s : GameUtils::straightSides) {
        Cell* near = Cell::GetCell(sx + GameUtils::SideOffsetX(s) * d, sy + GameUtils::SideOffsetY(s) * d);
        if (near && near->GetChip()) {
          lines.emplace_back(near);
          any = true;
        }
      }
      // Gathering ends at the first distance where no side has a chip; a gap on one side alone
      // does not end it.
      if (!any) break;
    }
    FieldAssistant::WeedGoldGrow(lines);

    co_await engine::Seconds{step};
    for (int path = 1;; ++path) {
      int inside = 0;
      for (Side s : directions)
        if (Crush(sx + GameUtils::SideOffsetX(s) * path, sy + GameUtils::SideOffsetY(s) * path)) ++inside;
      // With h alone, on a board 9 wide and the bomb at x 2, steps 1 and 2 are inside on both
      // sides, steps 3 to 6 on the right only, and step 7 on neither, which ends the wave.
      if (inside == 0) break;
      co_await engine::Seconds{step};
    }
    co_await engine::Seconds{tail};
  }

  SetMatching(false);
  while (animated && anim && anim->IsPlaying()) co_await engine::NextFrame{};
  engine::Scene::Destroy(&object());
}

ChipList& CrossBomb::GetDangeredChips(ChipList& list) {
  Chip* self = chip.get();
  Cell* cell = self ? self->cell() : nullptr;
  // Row and column are taken from the cell, so without one the list comes back unchanged.
  if (!cell) return list;
  for (const auto& c : list)
    if (c.get() == self) return list;
  // Added before the others are asked, so two bombs in each other's line do not call back and
  // forth without end.
  list.emplace_back(self);
  const int sx = cell->x, sy = cell->y;
  // Across, only its own colour counts; down its column, every chip.
  for (int x = 0; x < FieldAssistant::width(); ++x) {
    if (x == sx) continue;
    Cell* s = Cell::GetCell(x, sy);
    if (Chip* c = s ? s->GetChip() : nullptr; c && c->id == self->id) c->GetDangeredChips(list);
  }
  for (int y = 0; y < FieldAssistant::height(); ++y) {
    if (y == sy) continue;
    Cell* s = Cell::GetCell(sx, y);
    if (Chip* c = s ? s->GetChip() : nullptr) c->GetDangeredChips(list);
  }
  return list;
}

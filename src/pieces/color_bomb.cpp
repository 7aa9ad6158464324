/*
 * Turns the bomb into a colour picked from the board, then removes the chips of that colour in two
 * passes. The destroy message only starts the Blast routine, which spreads its work over many
 * frames: bolts and blocker hits first, chip destruction after. The matching flag and the play
 * pause are let go near its end, and OnDestroy releases the pause if the object goes earlier.
 */
#include "pieces/color_bomb.h"

#include <vector>

#include "board/board_events.h"
#include "board/cell.h"
#include "board/field_assistant.h"
#include "board/play_state.h"
#include "engine/scene.h"
#include "pieces/cell_strike.h"
#include "pieces/lightning.h"
#include "services/audio_assistant.h"

void ColorBomb::Awake() {
  Piece::Awake();
  anim = Get<engine::Animation>();
  AudioAssistant::Shot("CreateColorBomb");
}

void ColorBomb::OnDestroy() {
  Piece::OnDestroy();
  pause_.Release();
}

const engine::MessageTable* ColorBomb::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<ColorBomb>(engine::On("DestroyChipFunction", &ColorBomb::DestroyChipFunction));
  return &table;
}

void ColorBomb::DestroyChipFunction() { StartRoutine(Blast()); }

engine::Routine ColorBomb::Blast() {
  if (PlayState::Current()) PlayState::Current()->EventCounter();
  SetMatching(true);
  Chip* self = chip.get();
  Cell* cell = self ? self->cell() : nullptr;
  if (self) {
    // A colour that is not on the board would waste the bomb.
    self->id = FieldAssistant::ColourInPlay();
    self->StateChanged();
    if (cell) FieldAssistant::MirrorChip(cell->x, cell->y, self->id);
  }
  engine::Animation* a = anim.get();
  const bool animated = a && a->Play("ColorBump");
  AudioAssistant::Shot("ColorBombCrush");

  if (self && cell) {
    const int sx = cell->x, sy = cell->y;
    // Copied once, so later passes compare against the chosen colour without needing the bomb's
    // chip, which may be gone after a wait.
    const int id = self->id;
    BoardEvents::blast().Invoke({BlastKind::Colour, cell->transform().position(), id, false, false, 0});
    CellStrike::Under(sx, sy);
    pause_.Hold();

    // The bomb's own cell takes index 0 so that the grow step includes it; the destroying loop
    // starts at 1 to leave it out.
    std::vector<engine::Ref<Cell>> targets{cell};
    for (int x = 0; x < FieldAssistant::width(); ++x)
      for (int y = 0; y < FieldAssistant::height(); ++y) {
        if (x == sx && y == sy) continue;
        Cell* s = Cell::GetCell(x, y);
        Chip* c = s ? s->GetChip() : nullptr;
        if (!c || c->id != id) continue;
        targets.emplace_back(s);
        FieldAssistant::BlockCrush(x, y, true, false);
        // Repeated for each target, on top of the hit from Under: four matching chips mean four
        // more hits around the bomb.
        FieldAssistant::BlockCrush(sx, sy, true, false);
        Lightning::CreateLightning(3, &object(), c->transform().position(), color);
        co_await engine::Seconds{boltGap};
      }
    co_await engine::Seconds{0.1};
    FieldAssistant::WeedGoldGrow(targets);

    for (size_t i = 1; i < targets.size(); ++i) {
      Cell* s = targets[i].get();
      Chip* c = s ? s->GetChip() : nullptr;
      // The board may have changed during the waits, so a cell whose chip has gone or has another
      // colour is passed over.
      if (!c || c->id != id) continue;
      c->SetScore(0.3f);
      c->DestroyChip();
      co_await engine::Seconds{hitGap};
    }
    co_await engine::Seconds{0.1};
  }

  SetMatching(false);
  if ((self = chip.get())) self->ParentRemove();
  pause_.Release();
  while (animated && anim && anim->IsPlaying()) co_await engine::NextFrame{};
  engine::Scene::Destroy(&object());
}

ChipList& ColorBomb::GetDangeredChips(ChipList& list) {
  Chip* self = chip.get();
  if (!self) return list;
  for (const auto& c : list)
    if (c.get() == self) return list;
  // Added before the scan, so a chain of bombs leading back here stops at the test above instead
  // of recursing without end.
  list.emplace_back(self);
  const Cell* own = self->cell();
  for (int x = 0; x < FieldAssistant::width(); ++x)
    for (int y = 0; y < FieldAssistant::height(); ++y) {
      if (own && own->x == x && own->y == y) continue;
      Cell* s = Cell::GetCell(x, y);
      if (Chip* c = s ? s->GetChip() : nullptr; c && c->id == self->id) c->GetDangeredChips(list);
    }
  return list;
}

/*
 * Runs the bomb as a small state machine on `level`, with one Blast routine for each stage. The
 * first run takes level from 1 to 0, frees the chip to fall, then waits for the board and starts
 * the second run itself, unless a hit through DestroyChipFunction starts one sooner. The second
 * run takes level to -1 and removes the object. A run that finds -1 only clears the bomb away.
 */
#include "pieces/simple_bomb.h"

#include <vector>

#include "board/board_events.h"
#include "board/cell.h"
#include "board/field_assistant.h"
#include "board/game_utils.h"
#include "board/play_state.h"
#include "engine/scene.h"
#include "pieces/cell_strike.h"
#include "services/audio_assistant.h"

void SimpleBomb::Awake() {
  Piece::Awake();
  anim = Get<engine::Animation>();
  AudioAssistant::Shot("CreateBomb");
}

const engine::MessageTable* SimpleBomb::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<SimpleBomb>(engine::On("DestroyChipFunction", &SimpleBomb::DestroyChipFunction));
  return &table;
}

void SimpleBomb::DestroyChipFunction() { StartRoutine(Blast()); }

void SimpleBomb::NeighborMustDie(int x, int y) {
  FieldAssistant::BlockCrush(x, y, true, false);
  Cell* cell = Cell::GetCell(x, y);
  Chip* c = cell ? cell->GetChip() : nullptr;
  // Blast has lowered the level by now, so it is 0 in the first blast and -1 in the second. In the
  // second, the bomb passes over its own chip.
  if (!c || (level != 0 && c == chip.get())) return;
  c->SetScore(0.3f);
  c->DestroyChip();
}

engine::Routine SimpleBomb::Blast() {
  co_await engine::Seconds{fuse};
  Chip* c = chip.get();
  if (!c) co_return;
  if (level == 1) {
    c->destroying = false;
    c->StateChanged();
  } else if (level == 0) {
    // Pinned for the last blast; with canMove false, the wait for movement near the end of this
    // routine also ends at once.
    c->canMove = false;
    c->destroying = true;
    c->StateChanged();
  } else {
    // Emptied only if the cell still holds this chip, so that another chip which has taken the
    // place stays.
    if (Cell* s = c->cell(); s && s->GetChip() == c) s->RemoveChip();
    engine::Scene::Destroy(&object());
    co_return;
  }

  Cell* cell = c->cell();
  if (!cell) {
    // Off the board there is nothing to blast.
    engine::Scene::Destroy(&object());
    co_return;
  }
  // Copied because the bomb may fall during the waits below; the neighbours hit are those of the
  // cell where the blast began.
  const int sx = cell->x, sy = cell->y;
  SetMatching(true);
  engine::Animation* a = anim.get();
  // Uses the level before it is lowered: "SimpleBump_1" for the first blast, "SimpleBump_0" for
  // the second.
  const bool animated = a && a->Play("SimpleBump_" + std::to_string(level));
  AudioAssistant::Shot("BombCrush");
  BoardEvents::blast().Invoke({BlastKind::Area, cell->transform().position(), c->id, false, false, 1});
  // Lowered before the first wait that follows, so a hit arriving during it starts the second
  // blast and does not repeat the first.
  --level;
  CellStrike::Under(sx, sy);
  co_await engine::Seconds{spread};

  std::vector<engine::Ref<Cell>> around;
  for (Side d : GameUtils::allSides) CellStrike::Collect(around, sx + GameUtils::SideOffsetX(d), sy + GameUtils::SideOffsetY(d));
  FieldAssistant::WeedGoldGrow(around);
  for (Side d : GameUtils::allSides) NeighborMustDie(sx + GameUtils::SideOffsetX(d), sy + GameUtils::SideOffsetY(d));
  Chip::PushFrom(transform().position(), 5, 10);
  co_await engine::Seconds{afterglow};
  SetMatching(false);

  while (animated && anim && anim->IsPlaying()) co_await engine::NextFrame{};
  while ((c = chip.get()) && c->move && c->canMove) co_await engine::NextFrame{};

  if (level == 0) {
    co_await engine::Until{[] { return PlayState::Current() && PlayState::Current()->CanIWait(); }};
    StartRoutine(Blast());
  } else if (level == -1) {
    engine::Scene::Destroy(&object());
  }
}

ChipList& SimpleBomb::GetDangeredChips(ChipList& list) {
  Chip* self = chip.get();
  if (!self) return list;
  for (const auto& c : list)
    if (c.get() == self) return list;
  // Added before the neighbours are asked. Two bombs side by side would otherwise keep asking each
  // other without end; now the second call finds the chip listed and returns.
  list.emplace_back(self);
  Cell* cell = self->cell();
  if (!cell) return list;
  for (Side d : GameUtils::allSides)
    if (Cell* near = (*cell)[d])
      if (Chip* c = near->GetChip()) c->GetDangeredChips(list);
  return list;
}

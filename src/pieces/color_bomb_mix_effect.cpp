/*
 * Runs the colour-bomb mix: it gathers the chips sharing the effect's colour, throws a bolt at
 * each in turn and, depending on targetBomb, destroys the chip or puts a new piece in its cell.
 * The new pieces are remembered as fuses and set off in a second pass, after the effect's own chip
 * has been hidden. Play stays paused through both passes, and destroyingLock is cleared just
 * before the closing DestroyChipFunction call.
 */
#include <string>
#include <vector>

#include "board/board_events.h"
#include "board/cell.h"
#include "board/field_assistant.h"
#include "board/play_state.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "pieces/lightning.h"
#include "pieces/mix_effects.h"
#include "services/audio_assistant.h"

std::string ColorBombMixEffect::PieceName() const {
  if (targetBomb != "CrossBomb") return targetBomb;
  // Range leaves out its upper bound, so it gives 1 or 2; a fresh roll per call lets one mix make
  // bombs of both directions.
  return targetBomb + (engine::Random::Range(1, 3) == 1 ? "V" : "H");
}

engine::Routine ColorBombMixEffect::Work() {
  co_await TakePlace(false);
  Chip* self = GetChip();
  if (!self) co_return;
  const int id = self->id;
  if (PlayState::Current()) PlayState::Current()->EventCounter();
  AudioAssistant::Shot("ColorBombCrush");
  BoardEvents::blast().Invoke({BlastKind::Colour, transform().position(), id, false, false, 3});

  // Never its own chip, which leaves once the bolts are done.
  ChipList targets;
  for (Chip* c : engine::Scene::FindAll<Chip>())
    if (c != self && !c->destroying && c->cell() && c->id == id) targets.emplace_back(c);
  ChipList gold = targets;
  gold.emplace_back(self);
  FieldAssistant::WeedGoldGrow(gold);

  pause.Hold();
  FieldAssistant::BlockCrush(sx, sy, true, false);
  // Only ids 0 to 5 index the colour table; any other, such as -1, gets a white bolt.
  const engine::Color colour = id >= 0 && id <= 5 ? Chip::colors[static_cast<size_t>(id)] : engine::Color::White();
  ChipList fuses;
  for (const auto& ref : targets) {
    Chip* target = ref.get();
    Cell* cell = target ? target->cell() : nullptr;
    // An earlier strike or the wait between bolts may have taken this chip off the board.
    if (!cell) continue;
    const int x = cell->x, y = cell->y;
    engine::Ref<Lightning> bolt = Lightning::CreateLightning(3, &object(), target->transform().position(), colour);
    if (targetBomb.empty()) {
      target->SetScore(0.3f);
      target->DestroyChip();
      FieldAssistant::BlockCrush(x, y, true, false);
    } else {
      if (Chip* piece = FieldAssistant::main() ? FieldAssistant::main()->AddPowerup(x, y, PieceName()) : nullptr)
        cell->SetChip(piece);
      FieldAssistant::BlockCrush(x, y, true, false);
      // Read back from the cell rather than taken from piece, so whatever chip stands there after
      // the blocker hit becomes the fuse.
      if (Chip* now = cell->GetChip()) fuses.emplace_back(now);
    }
    co_await engine::Seconds{boltGap};
    if (Lightning* b = bolt.get()) b->Remove();
  }

  // The effect's chip leaves the board; the object stays, unseen, to set the new bombs off.
  if ((self = GetChip())) {
    self->destroying = false;
    self->StateChanged();
    self->HideChip(true);
    self->canHide = false;
  }
  for (engine::SpriteRenderer* sr : object().GetAllInChildren<engine::SpriteRenderer>(true)) sr->SetEnabled(false);

  for (const auto& ref : fuses) {
    Chip* bomb = ref.get();
    if (!bomb) continue;
    bomb->destroying = false;
    bomb->StateChanged();
    bomb->SetScore(0.3f);
    bomb->DestroyChip();
    co_await engine::Seconds{fuseGap};
  }
  pause.Release();
  co_await engine::Seconds{0.15};
  destroyingLock = false;
  DestroyChipFunction();
}

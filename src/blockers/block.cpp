/*
 * Runs a crate from its placement to its removal. Initialize closes the cell to gravity and looks
 * up the parts that BlockCrush later uses. Each counted hit lowers the level, which then decides
 * between showing the next sprite, leaving a stone or freeing the cell; the last two end in
 * DestroyingRoutine.
 */
#include "blockers/block.h"

#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/chip.h"
#include "board/field_assistant.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "pieces/stone_chip.h"
#include "services/audio_assistant.h"

void Block::Initialize() {
  if (Cell* own = cell.get()) own->SetGravity(false);
  sr = Get<engine::SpriteRenderer>();
  eventCountBorn = CurrentEvent();
  ShowLevel();
  anim = Get<engine::Animation>();
}

// Level 1 uses sprites[0]. A level beyond the list keeps the picture as it is and logs a warning.
void Block::ShowLevel() {
  engine::SpriteRenderer* r = sr.get();
  if (!r || level < 1) return;
  if (level > static_cast<int>(sprites.size())) {
    engine::Log::Warning(object().name + ": Block has no sprite for level " + std::to_string(level));
    return;
  }
  r->sprite = sprites[static_cast<size_t>(level - 1)];
}

void Block::BlockCrush(bool force) {
  if (destroying || !CountHit(eventCountBorn, force)) return;
  // A crate of level 3 goes to 2 and shows sprites[1], then to 1 and becomes a stone. Only a crate
  // that started at level 1 reaches 0.
  --level;
  // A crate at its last level turns into a stone, which the move search knows by itself.
  if (Cell* own = cell.get()) FieldAssistant::MirrorBlock(own->x, own->y, level >= 2 ? level : 0);
  Effect("StoneCrush", transform().position());
  AudioAssistant::Shot("BlockCrush");

  if (level == 1) {
    TurnIntoStone();
    StartRoutine(DestroyingRoutine());
  } else if (level == 0) {
    FreeCell();
    StartRoutine(DestroyingRoutine());
  } else if (level >= 2) {
    if (engine::Animation* a = anim.get()) a->Play("BlockCrush");
    AudioAssistant::Shot("BlockHit");
    ShowLevel();
  }
}

void Block::TurnIntoStone() {
  Cell* own = cell.get();
  if (!own) return;
  // The cell keeps naming this block until its destruction has played, so the stone cannot
  // be hit before the crate has gone.
  Chip* stone = FieldAssistant::main() ? FieldAssistant::main()->GetNewStone(own->x, own->y, transform().position()) : nullptr;
  if (stone) {
    if (CellGravity* g = own->cellGravity.get()) g->chip = stone;
    if (StoneChip* s = stone->object().Get<StoneChip>()) {
      s->level = 0;
      s->Initialize();
    }
  } else {
    engine::Log::Warning(object().name + ": no stone could be made; the cell is left empty");
  }
  // Undoes the closing done in Initialize, whether or not a stone was made.
  own->SetGravity(true);
}

engine::Routine Block::DestroyingRoutine() {
  destroying = true;
  engine::Animation* a = anim.get();
  // If the animation does not start there is no wait. The reference is tested again on each frame,
  // because the routine sleeps between the checks.
  if (a && a->Play("BlockDestroy"))
    while (anim && anim->IsPlaying("BlockDestroy")) co_await engine::NextFrame{};
  engine::Scene::Destroy(&object());
}

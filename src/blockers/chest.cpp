/*
 * Runs a chest that loses a level with each counted hit and opens on the hit it takes at level 1.
 * While it stands, the cell's gravity and driver are off; opening frees the cell and may leave a
 * chip, and OnDestroy turns the driver on again.
 */
#include "blockers/chest.h"

#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/field_assistant.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "services/audio_assistant.h"

// Takes the level before the hit; levels without a case have no effect of their own.
const char* Chest::LevelCrushEffect(int chestLevel) {
  switch (chestLevel) {
    case 2: return "ChestCrush";
    case 3: return "ChestLightCrush";
    case 4: return "ChestLockCrush";
    default: return nullptr;
  }
}

void Chest::Initialize() {
  Cell* own = cell.get();
  gravity = own ? own->cellGravity.get() : nullptr;
  sr = Get<engine::SpriteRenderer>();
  anim = Get<engine::Animation>();
  if (own) own->SetGravity(false);
  if (CellGravity* g = gravity.get()) g->SetEnabled(false);
  eventCountBorn = CurrentEvent();
  ShowLevel();
  ShowChip();
}

void Chest::ShowChip() {
  // Zero means an empty chest, which has no badge to draw. Otherwise the first child object is the
  // badge, and chipId 1 shows chipSprites[0].
  if (chipId < 1) return;
  engine::Object* badge = object().transform.childCount() > 0 ? object().transform.GetChild(0) : nullptr;
  engine::SpriteRenderer* r = badge ? badge->Get<engine::SpriteRenderer>() : nullptr;
  if (r && chipId <= static_cast<int>(chipSprites.size()))
    r->sprite = chipSprites[static_cast<size_t>(chipId - 1)];
  else
    engine::Log::Warning(object().name + ": Chest cannot show the chip of colour " + std::to_string(chipId - 1));
}

void Chest::ShowLevel() {
  engine::SpriteRenderer* r = sr.get();
  if (!r || level < 1) return;
  if (level > static_cast<int>(sprites.size())) {
    engine::Log::Warning(object().name + ": Chest has no sprite for level " + std::to_string(level));
    return;
  }
  r->sprite = sprites[static_cast<size_t>(level - 1)];
}

void Chest::BlockCrush(bool force) {
  if (!CountHit(eventCountBorn, force)) return;
  // A chest of level 3 plays ChestLightCrush and drops to 2, then ChestCrush and drops to 1, and
  // the third counted hit opens it.
  if (level >= 2) {
    if (const char* effect = LevelCrushEffect(level)) Effect(effect, transform().position());
    --level;
    AudioAssistant::Shot("JellyHit");
    ShowLevel();
    return;
  }
  Open();
}

void Chest::Open() {
  Effect("ChestNormal", transform().position());
  FreeCell();
  // An empty chest leaves no chip. The colour is one below chipId, so chipId 3 makes a chip of
  // colour 2.
  if (Cell* own = cell.get(); own && chipId > 0 && FieldAssistant::main())
    FieldAssistant::main()->GetNewSimpleChip(own->x, own->y, own->transform().position(), chipId - 1);
  engine::Scene::Destroy(&object());
}

void Chest::OnDestroy() {
  // With the whole board going there is no driver to wake.
  if (CellGravity* g = gravity.get(); g && !g->object().destroying()) g->SetEnabled(true);
}

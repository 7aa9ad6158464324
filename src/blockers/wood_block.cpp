/*
 * Counts wood down one level per counted hit. Above level 1 a hit makes the effect, plays the hit
 * animation and changes the picture; at level 1 it starts the routine that makes the last effect,
 * waits for the break animation and destroys the object.
 */
#include "blockers/wood_block.h"

#include <algorithm>

#include "board/play_state.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "services/audio_assistant.h"
#include "services/content_assistant.h"

namespace {

int EventCount() { return PlayState::Current() ? PlayState::Current()->eventCount : 0; }

}  // namespace

const engine::MessageTable* WoodBlock::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<WoodBlock>(engine::On("WoodCrush", &WoodBlock::WoodCrush));
  return &table;
}

void WoodBlock::Start() {
  // Must be found before ShowLevel, which does nothing without a renderer.
  sr = object().GetInChildren<engine::SpriteRenderer>(true);
  ShowLevel();
  anim = Get<engine::Animation>();
}

void WoodBlock::ShowLevel() {
  engine::SpriteRenderer* picture = sr.get();
  if (!picture || sprites.empty()) return;
  // Wood deeper than the authored pictures shows the deepest one.
  const int index = std::clamp(level - 1, 0, static_cast<int>(sprites.size()) - 1);
  // With 3 pictures, level 2 shows index 1, while level 5 is clamped from index 4 to 2.
  picture->sprite = sprites[static_cast<size_t>(index)];
}

void WoodBlock::CrushEffect() {
  if (!crushEffect.empty() && ContentAssistant::main()) ContentAssistant::main()->GetItem(crushEffect, transform().position());
}

// No force: wood loses at most one level per board event.
void WoodBlock::WoodCrush() {
  if (destroying || eventCountBorn == EventCount()) return;
  eventCountBorn = EventCount();
  // The last hit leaves level at 1, so wood of level 3 goes 3, 2, 1 and breaks on the third
  // counted hit.
  if (level <= 1) {
    AudioAssistant::Shot("JellyCrush");
    StartRoutine(DestroyingRoutine());
    return;
  }
  CrushEffect();
  --level;
  if (engine::Animation* a = anim.get()) a->Play("JellyCrush");
  AudioAssistant::Shot("JellyHit");
  ShowLevel();
}

engine::Routine WoodBlock::DestroyingRoutine() {
  destroying = true;
  CrushEffect();
  if (engine::Animation* a = anim.get(); a && a->Play("BlockDestroy"))
    while (anim && anim->IsPlaying("BlockDestroy")) co_await engine::NextFrame{};
  engine::Scene::Destroy(&object());
}

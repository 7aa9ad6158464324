/*
 * Collects a sugar that has come to rest on an exit, then drops it off the screen. Update checks
 * each frame and destroys the chip through the usual path, which leads back to DestroyChipFunction
 * and Destruction. The goal is counted in Update, so a sugar destroyed in another way does not
 * count. Cell and matching share are released before the fall, which the board need not wait for.
 */
#include "pieces/sugar_chip.h"

#include <algorithm>

#include "board/cell.h"
#include "board/chip.h"
#include "board/play_state.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "services/audio_assistant.h"

using engine::Random;
using engine::Vec2;

void SugarChip::Awake() {
  Piece::Awake();
  AudioAssistant::Shot("SugarCreate");
}

const engine::MessageTable* SugarChip::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<SugarChip>(engine::On("DestroyChipFunction", &SugarChip::DestroyChipFunction));
  return &table;
}

void SugarChip::Update() {
  Chip* c = chip.get();
  // Once the chip is going, this also keeps later frames from counting the same sugar again.
  if (!c || c->destroying || c->move) return;
  Cell* cell = c->cell();
  // A cell it has only just been handed has not seen it arrive yet.
  if (!cell || !cell->sugarDropCell || !c->InPlace()) return;
  // Whatever the template says, an arrived sugar goes.
  c->destroyable = true;
  c->DestroyChip();
  // A blocker in the cell takes the hit instead; the sugar is not collected then.
  if (c->destroying && PlayState::Current()) ++PlayState::Current()->targetSugarDropsCount;
}

void SugarChip::DestroyChipFunction() { StartRoutine(Destruction()); }

engine::Routine SugarChip::Destruction() {
  SetMatching(true);
  AudioAssistant::Shot("SugarCrush");
  co_await engine::Seconds{crushDelay};
  SetMatching(false);
  Chip* c = chip.get();
  if (c) c->ParentRemove();

  float velocity = 0;
  Vec2 kick{Random::Range(-3.f, 3.f), Random::Range(1.f, 5.f)};
  if (c) {
    // The chip's own impulse carries on into the fall and is cleared, leaving the motion to the
    // loop below.
    kick = kick + c->impulse;
    c->impulse = Vec2{};
  }
  for (engine::SpriteRenderer* sr : object().GetAllInChildren<engine::SpriteRenderer>(true)) sr->sortingLayerName = "UI";
  const float rotationSpeed = Random::Range(-30.f, 30.f);  // degrees per second
  const float growSpeed = Random::Range(0.2f, 0.8f);

  engine::Transform& t = transform();
  while (t.position().y > bottomY) {
    const float dt = engine::Time::deltaTime();
    const float s = t.localScale.x;
    // Downward speed grows by 20 a second and reaches its cap of 40 after two seconds, while the
    // kick stays constant. An upward kick of 3 is therefore overcome after 0.15 seconds, and the
    // sugar rises a little before it drops.
    velocity = std::min(velocity + 20 * dt, 40.f);
    // Both movements are multiplied by the scale, so the sugar speeds up as it grows.
    Vec2 position = t.position() + kick * (s * dt);
    position.y -= s * dt * velocity;
    t.SetPosition(position);
    t.localRotation += rotationSpeed * dt;
    t.localScale = t.localScale + Vec2{1, 1} * (growSpeed * dt);
    co_await engine::NextFrame{};
  }
  engine::Scene::Destroy(&object());
}

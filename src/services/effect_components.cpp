/*
 * Applies authored draw order to renderers and removes effect objects when they are done.
 * ParticleEffect does both: Start finds the emitter, sets its layer and starts Kill, which waits
 * and then destroys. AutoDestroyFinishAnimation and SetSortingLayer each do one half.
 */
#include "services/effect_components.h"

#include "engine/line.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/world_renderer.h"

using engine::Object;
using engine::ParticleEmitter;
using engine::Scene;

void ParticleEffect::Start() {
  if (!ps) ps = object().GetInChildren<ParticleEmitter>(true);
  if (ParticleEmitter* emitter = ps.get()) {
    emitter->sortingLayerName = sortingLayer;
    emitter->sortingOrder = sortingOrder;
    // Without an emitter there is no lifetime to wait for, so Kill is not started and the object
    // stays.
    if (killAfterLifetime) StartRoutine(Kill());
  }
  // Loose effects join the board so they move and go away with it.
  if (!transform().parent())
    if (Object* cells = Scene::Find("Cells")) transform().SetParent(cells);
}

engine::Routine ParticleEffect::Kill() {
  const ParticleEmitter* emitter = ps.get();
  if (!emitter) co_return;
  // The last particle may be born as emission ends, so both times add up: duration 2 and lifetime
  // 1.5 give a wait of 3.5 seconds.
  co_await engine::Seconds{static_cast<double>(emitter->duration) + emitter->lifetime};
  Object* parent = transform().parent();
  Scene::Destroy(killParent && parent ? parent : &object());
}

void AutoDestroyFinishAnimation::FinishAnimation() { Scene::Destroy(object()); }

const engine::MessageTable* AutoDestroyFinishAnimation::Messages() const {
  static const engine::MessageTable table = engine::MessageTable::Of<AutoDestroyFinishAnimation>(
      engine::On("FinishAnimation", &AutoDestroyFinishAnimation::FinishAnimation));
  return &table;
}

void SetSortingLayer::Refresh() {
  engine::WorldRenderer* renderer = nullptr;
  switch (type) {
    case Type::Mesh: renderer = Get<engine::WorldRenderer>(); break;
    case Type::Particle: renderer = Get<ParticleEmitter>(); break;
    case Type::Trail: renderer = Get<engine::LineRenderer>(); break;  // trails are drawn as lines here
  }
  if (!renderer) return;
  renderer->sortingLayerName = sortingLayerName;
  renderer->sortingOrder = sortingOrder;
}

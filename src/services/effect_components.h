#pragma once
// Authored helpers of short-lived effects: particle bursts that clean up after themselves,
// objects removed by their own animation, and draw-order settings for renderers.
#include <string>

#include "engine/component.h"
#include "engine/messages.h"
#include "engine/particles.h"
#include "engine/ref.h"
#include "engine/routine.h"

// A particle burst placed on the board: drawn in its layer and removed once its particles
// have lived out (with its parent, for effects wrapped in a holder object).
class ParticleEffect : public engine::Component {
 public:
  engine::Ref<engine::ParticleEmitter> ps;  // null: the emitter on this object or below
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  bool killAfterLifetime = true;
  bool killParent = false;

  void Start() override;
  engine::Routine Kill();
};

// Authored settings of a break effect, read by whoever spawns it.
class BreakEffect : public engine::Component {
 public:
  float lifeTime = 0;
  int countInstance = 0;
};

// An animation event "FinishAnimation" removes the object.
class AutoDestroyFinishAnimation : public engine::Component {
 public:
  void FinishAnimation();
  const engine::MessageTable* Messages() const override;
};

// Sets the draw layer and order of one renderer on the object on its first frame.
class SetSortingLayer : public engine::Component {
 public:
  enum class Type { Mesh = 0, Particle = 1, Trail = 2 };

  Type type = Type::Mesh;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void Start() override { Refresh(); }
  void Refresh();
};

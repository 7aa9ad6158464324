#pragma once
// A small particle emitter for sparks and dust: particles leave the object's position in a
// cone, fall with gravity, and grow or shrink and fade over their life. They move in the
// world, so moving the emitter leaves its particles behind. Scaled time drives them. They
// draw from the effects' generator, so how many there are never changes the game's draws.
#include <vector>

#include "engine/animation_targets.h"
#include "engine/resources.h"
#include "engine/world_renderer.h"

namespace engine {

class ParticleEmitter : public WorldRenderer, public SpriteSwappable {
 public:
  SpriteRef sprite;  // none draws plain squares
  bool playOnAwake = true;
  bool loop = true;
  float duration = 1;   // seconds of emission per play when not looping
  float rate = 10;      // particles per second while emitting
  int burst = 0;        // particles emitted at once when play starts
  float lifetime = 1;   // seconds
  float speedMin = 1, speedMax = 2;  // world units per second
  float angle = 90;     // degrees, counter-clockwise from +x, turned with the object
  float spread = 360;   // width of the cone in degrees
  Vec2 gravity;         // world units per second squared
  float startSize = 0.2f, endSize = 0.2f;  // world units
  Color startColor, endColor{1, 1, 1, 0};
  int maxParticles = 100;
  float spin = 0;       // degrees per second, each particle turning at up to this either way
  // Draws from the game's own generator instead: the blocker and swap bursts authored before
  // effects had a generator of their own keep the draws that the shipped plays were made with.
  bool gameRandom = false;

  void Play();
  void Stop();  // stops emitting; live particles finish their lives
  void Emit(int count);
  // A burst somewhere else than the emitter, tinted: one emitter serves a whole board.
  void EmitAt(Vec2 origin, int count, Color tint);
  void Clear();
  bool isEmitting() const { return emitting_; }
  // Emitting or with particles still alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void Start() override;
  void Update() override;
  void Draw(const WorldView& view, std::vector<DrawItem>& out) const override;
  void SetSpriteName(const std::string& name) override { sprite.name = name; }

  struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1;
    Color tint{1, 1, 1, 1};
    float rotation = 0, spin = 0;  // degrees, degrees per second
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void Step(float dt);
  float Pick(float a, float b) const;  // from the generator it draws from
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emitTime_ = 0;   // seconds since Play
  float emitDebt_ = 0;   // fractional particles owed by the rate
};

}  // namespace engine

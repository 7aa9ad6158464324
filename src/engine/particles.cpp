/*
 * Keeps one emitter's particles in a vector: Play resets the emission clock and debt and fires the
 * burst, Update steps the simulation, and Draw turns what is alive into draw items. Step ages and
 * moves the live particles first, drops the expired, then converts the rate into whole new ones
 * through Emit. Stopping only ends emission, so Update keeps stepping until the vector is empty.
 */
#include "engine/particles.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/time.h"

namespace engine {

void ParticleEmitter::Start() {
  if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
  emitting_ = true;
  emitTime_ = 0;
  emitDebt_ = 0;
  Emit(burst);
}

void ParticleEmitter::Stop() { emitting_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

float ParticleEmitter::Pick(float a, float b) const {
  return gameRandom ? Random::Range(a, b) : EffectsRandom().Range(a, b);
}

void ParticleEmitter::Emit(int count) {
  Vec2 origin = transform().position();
  float heading = angle + transform().rotation();
  // Particles beyond maxParticles are dropped, not queued: with 98 alive and a limit of 100,
  // Emit(5) adds two.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float degrees = heading + Pick(-spread / 2, spread / 2);
    float speed = Pick(speedMin, speedMax);
    Particle& p = particles_.emplace_back();
    p.position = origin;
    p.velocity = Rotate({speed, 0}, degrees);
    // The floor keeps Draw's age / life from dividing by zero.
    p.life = std::max(lifetime, 1e-3f);
    // Spinning particles draw twice more; plain ones keep the draws they always had.
    if (spin != 0) {
      p.rotation = Pick(0, 360);
      p.spin = Pick(-spin, spin);
    }
  }
}

void ParticleEmitter::EmitAt(Vec2 origin, int count, Color tint) {
  // Emit may add fewer than count, so the new particles are found by index from the old size.
  const size_t first = particles_.size();
  Emit(count);
  Vec2 shift = origin - transform().position();
  for (size_t i = first; i < particles_.size(); ++i) {
    particles_[i].position += shift;
    particles_[i].tint = tint;
  }
}

void ParticleEmitter::Update() {
  if (particles_.empty() && !emitting_) return;
  Step(Time::deltaTime());
}

void ParticleEmitter::Step(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting_) return;
  float window = dt;
  if (!loop) {
    // Only the part of the step before duration emits: with duration 1, emitTime_ 0.95 and dt 0.1,
    // the window is 0.05.
    window = std::clamp(duration - emitTime_, 0.0f, dt);
    if (emitTime_ + dt >= duration) emitting_ = false;
  }
  emitTime_ += dt;
  emitDebt_ += rate * window;
  int due = static_cast<int>(emitDebt_ + 1e-4f);  // float steps must not lose the last one
  // The fraction carries over: rate 10 at dt 0.25 owes 2.5, emits 2 and keeps 0.5.
  emitDebt_ -= static_cast<float>(due);
  Emit(due);
}

void ParticleEmitter::Draw(const WorldView& view, std::vector<DrawItem>& out) const {
  for (const Particle& p : particles_) {
    float t = p.age / p.life;
    float side = Lerp(startSize, endSize, t) * view.pixelsPerUnit;
    Color c = Color::Lerp(startColor, endColor, t);
    c = {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
    Vec2 center = view.ToScreen(p.position);
    if (side <= 0 || c.a <= 0 || !view.Visible(center, {side, side}, p.rotation)) continue;
    DrawItem& item = out.emplace_back();
    item.kind = sprite.name.empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Sprite;
    item.sprite = sprite.name;
    item.center = center;
    item.size = {side, side};
    item.color = c;
    item.rotation = p.rotation;
  }
}

}  // namespace engine

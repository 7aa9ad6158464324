#include "effects/board_effects.h"

#include <algorithm>

#include "board/cell.h"
#include "board/chip.h"
#include "board/field_assistant.h"
#include "effects/effect_colors.h"
#include "engine/animation.h"
#include "engine/portable_math.h"
#include "engine/renderer.h"
#include "engine/shake.h"
#include "engine/time.h"
#include "services/audio_assistant.h"

using engine::Color;
using engine::TweenSprites;
using engine::Vec2;
using effects::Faded;
using effects::Glow;
using effects::Whiter;

namespace {

float CellSize() { return FieldAssistant::main() ? FieldAssistant::main()->cellOffset : 0.7f; }

constexpr float kHintCycle = 0.8f;  // seconds: the length of the chips' Flashing clip
// The hint may pulse for minutes on a still board: its halo, like the chips' bounce in their
// clip, takes a new look 15 times a second (the eye sees the same gentle pulse), so a still
// window redraws a quarter as often.
constexpr float kHintLooks = 15;

}  // namespace

void BoardEffects::Awake() {
  if (!sparks) sparks = object().GetInChildren<engine::ParticleEmitter>(true);
  if (!glows) glows = object().GetInChildren<TweenSprites>(true);
  BoardEvents::chipCleared().Add(*this, [this](Vec2 at, int colour) {
    if (engine::RenderingEnabled()) Clear(at, colour);
  });
  BoardEvents::blast().Add(*this, [this](const Blast& blast) {
    if (engine::RenderingEnabled()) Explode(blast);
  });
  BoardEvents::hinted().Add(*this, [this](const std::vector<engine::Ref<Chip>>& chips) {
    if (!engine::RenderingEnabled()) return;
    hinted_ = chips;
    hintPhase_ = kHintCycle;  // the first halo at once
  });
}

void BoardEffects::Update() {
  if (hinted_.empty()) return;
  // A chip that stopped flashing, or went, has no halo any more.
  std::erase_if(hinted_, [](const engine::Ref<Chip>& ref) {
    const Chip* c = ref.get();
    return !c || !c->anim || !c->anim->IsPlaying("Flashing");
  });
  if (hinted_.empty()) return;
  // The halos keep to the chips' own clip, so both take a new look in the same frames.
  const engine::AnimationState* clip = hinted_.front()->anim->State("Flashing");
  const float phase = clip && clip->length() > 0 ? engine::Fmod(clip->time, clip->length()) : 0;
  const bool cycleStarts = phase < hintPhase_;
  hintPhase_ = phase;
  if (!cycleStarts) return;
  // One size for the whole pulse: the hint may pulse for minutes on a still board, and a
  // picture at one size is drawn from one texture.
  const float cell = CellSize();
  for (const auto& ref : hinted_)
    if (const Chip* c = ref.get()) Halo(c->transform().position(), Whiter(Glow(c->id), 0.5f), cell * 1.5f, phase);
}

float BoardEffects::ShakeOf(const Blast& blast) {
  switch (blast.kind) {
    case BlastKind::Line: return 0;
    case BlastKind::Area: return blast.reach > 1 ? 0.12f : 0.05f;
    case BlastKind::Colour: return blast.reach > 3 ? 0.14f : 0.07f;
    case BlastKind::Mix: return 0.1f;
  }
  return 0;
}

namespace {
// A picture at `at` growing from `from` to `to` while its colour fades out over `life`.
TweenSprites::Tween Fading(const char* sprite, Vec2 at, Color colour, float from, float to, float life) {
  TweenSprites::Tween t;
  t.sprite = sprite;
  t.position = at;
  t.startSize = {from, from};
  t.endSize = {to, to};
  t.startColor = colour;
  t.endColor = Faded(colour);
  t.life = life;
  return t;
}
}  // namespace

void BoardEffects::Flash(Vec2 at, Color colour, float from, float to, float life) {
  if (TweenSprites* g = glows.get()) g->Add(Fading("FxGlow", at, colour, from, to, life));
}

void BoardEffects::Halo(Vec2 at, Color colour, float size, float age) {
  TweenSprites* g = glows.get();
  if (!g) return;
  TweenSprites::Tween t = Fading("FxGlow", at, colour, size, size, 0.7f);
  t.lookRate = kHintLooks;
  t.age = age;
  g->Add(t);
}

void BoardEffects::Ring(Vec2 at, Color colour, float to, float life) {
  if (TweenSprites* g = glows.get()) g->Add(Fading("FxRing", at, colour, 0.4f, to, life));
}

void BoardEffects::Clear(Vec2 at, int colour) {
  const Color glow = Glow(colour);
  const float cell = CellSize();
  Flash(at, Whiter(glow, 0.55f), cell * 0.55f, cell * 1.5f, 0.22f);
  if (engine::ParticleEmitter* e = sparks.get()) e->EmitAt(at, sparksPerClear, glow);
}

float BoardEffects::ToEdge(Vec2 at, Vec2 direction) const {
  float far = 0;
  for (const auto& entry : Cell::all())
    if (const Cell* c = entry.second.get())
      far = std::max(far, Vec2::Dot(c->transform().position() - at, direction));
  return far + CellSize() / 2;
}

void BoardEffects::Beam(Vec2 at, Vec2 direction, Color colour, float width) {
  TweenSprites* g = glows.get();
  if (!g) return;
  const float degrees = engine::Atan2(direction.y, direction.x) * engine::kRad2Deg;
  for (Vec2 way : {direction, -direction}) {
    const float length = ToEdge(at, way);
    if (length <= 0) continue;
    // A bar that grows out from the bomb, its near end staying on the bomb.
    for (int core = 0; core < 2; ++core) {
      TweenSprites::Tween t;
      t.sprite = "FxBeam";
      t.position = at;
      t.travel = way * (length / 2);
      t.rotation = degrees;
      t.startSize = {0.05f, width * (core ? 0.45f : 1.0f)};
      t.endSize = {length, width * (core ? 0.25f : 0.6f)};
      t.startColor = core ? Color::White() : colour;
      t.endColor = Faded(t.startColor);
      t.life = core ? 0.3f : 0.42f;
      g->Add(t);
    }
  }
}

void BoardEffects::Explode(const Blast& blast) {
  const Color glow = Glow(blast.colour);
  const float cell = CellSize();
  engine::ParticleEmitter* e = sparks.get();
  switch (blast.kind) {
    case BlastKind::Line:
    case BlastKind::Mix: {
      const float width = cell * (blast.kind == BlastKind::Mix ? 1.0f + 0.6f * static_cast<float>(blast.reach - 1) : 0.9f);
      if (blast.across) Beam(blast.at, {1, 0}, Whiter(glow, 0.3f), width);
      if (blast.down) Beam(blast.at, {0, 1}, Whiter(glow, 0.3f), width);
      Flash(blast.at, Whiter(glow, 0.6f), cell, cell * 2.4f, 0.3f);
      if (e) e->EmitAt(blast.at, 12, glow);
      break;
    }
    case BlastKind::Area: {
      const float across = (2.0f * static_cast<float>(blast.reach) + 1) * cell * 1.3f;
      Ring(blast.at, Whiter(glow, 0.4f), across, 0.42f);
      Flash(blast.at, Whiter(glow, 0.6f), cell, across * 0.7f, 0.3f);
      if (e) e->EmitAt(blast.at, 10 + 6 * blast.reach, glow);
      break;
    }
    case BlastKind::Colour:
      Flash(blast.at, Whiter(glow, 0.7f), cell, cell * 3.2f, 0.45f);
      Ring(blast.at, Whiter(glow, 0.5f), cell * (3 + 0.5f * static_cast<float>(std::min(blast.reach, 6))), 0.5f);
      if (e) e->EmitAt(blast.at, 18, glow);
      break;
  }
  if (const float shake = ShakeOf(blast); shake > 0) {
    engine::Shake::Add(shake, 0.25f + shake * 1.5f);
    if (shake >= 0.1f) AudioAssistant::Shot("Rumble");
  }
}

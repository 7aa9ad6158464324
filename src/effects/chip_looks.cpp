/*
 * Turns landing and entering events into short-lived changes to how sprites are drawn. The event
 * handlers only add or restart records in squashes_ and entries_; Update then works through both
 * lists on unscaled time. A squash record leaves once its time is up or its sprite is gone, an
 * entry record once its chip is across the edge, at rest or gone. Each puts the plain look back on
 * the sprites that still exist before it leaves.
 */
#include "effects/chip_looks.h"

#include <algorithm>
#include <cmath>

#include "board/board_events.h"
#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/game_utils.h"
#include "board/cell.h"
#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/renderer.h"
#include "engine/time.h"

using engine::Rect;
using engine::Vec2;

namespace {

constexpr float kFar = 1e4f;  // world units: the open sides of a clip
constexpr float kSlowest = 3.5f;  // landings slower than this (a chip nudged along) do not squash

float CellSize() { return FieldAssistant::main() ? FieldAssistant::main()->cellOffset : 0.7f; }

// Everything on the board's side of the edge, `way` pointing into the board.
Rect Inside(Vec2 edge, Vec2 way) {
  // The rectangle is a corner and a size: with the edge at y = 2 and `way` pointing down, it runs
  // from -10000 up to 2.
  if (way.y < 0) return {-kFar, -kFar, 2 * kFar, edge.y + kFar};
  if (way.y > 0) return {-kFar, edge.y, 2 * kFar, kFar};
  if (way.x > 0) return {edge.x, -kFar, kFar, 2 * kFar};
  return {-kFar, -kFar, edge.x + kFar, 2 * kFar};
}

}  // namespace

float ChipLooks::SquashAt(float t) {
  if (t >= 1) return 0;
  const float left = 1 - std::max(t, 0.0f);
  // The cosine makes three quarters of a turn: 1 at t = 0, zero at a third, about -0.11 (the
  // stretch) at two thirds, and zero again at the end.
  return left * left * engine::Cos(3.14159265f * 1.5f * t);
}

void ChipLooks::Awake() {
  BoardEvents::chipLanded().Add(*this, [this](Chip& chip, float speed, Vec2 heading) {
    if (engine::RenderingEnabled()) Land(chip, speed, heading);
  });
  BoardEvents::chipEntering().Add(*this, [this](Chip& chip, const Cell& cell, Side from) {
    if (!engine::RenderingEnabled()) return;
    const Vec2 out{static_cast<float>(GameUtils::SideOffsetX(from)), static_cast<float>(GameUtils::SideOffsetY(from))};
    Enter(chip, cell.transform().position() + out * (CellSize() / 2), -out);
  });
}

void ChipLooks::Land(Chip& chip, float speed, Vec2 heading) {
  auto* sprite = chip.Get<engine::SpriteRenderer>();
  if (!sprite || speed < kSlowest || heading.SqrLength() == 0) return;
  // The share has a floor of 0.3, so a landing just over kSlowest still shows: 0.18 * 0.3 = 0.054
  // with the default squash.
  const float strength = squash * std::clamp((speed - kSlowest) / (Chip::velocityLimit - kSlowest), 0.3f, 1.0f);
  for (Squash& s : squashes_)
    if (s.sprite.get() == sprite) {
      // A sprite keeps a single record: a second landing restarts it, since two would overwrite
      // each other's drawScale.
      s = {sprite, heading, strength, 0};
      return;
    }
  squashes_.push_back({sprite, heading, strength, 0});
}

void ChipLooks::Enter(Chip& chip, Vec2 edge, Vec2 way) {
  Entry e{&chip, {}, edge, way};
  for (engine::SpriteRenderer* s : chip.object().GetAllInChildren<engine::SpriteRenderer>(true)) {
    s->clip = Inside(edge, way);
    e.sprites.emplace_back(s);
  }
  entries_.push_back(std::move(e));
}

void ChipLooks::Update() {
  if (squashes_.empty() && entries_.empty()) return;
  const float dt = engine::Time::unscaledDeltaTime();
  const float half = CellSize() / 2;
  std::erase_if(squashes_, [&](Squash& s) {
    engine::SpriteRenderer* sprite = s.sprite.get();
    if (!sprite) return true;
    s.age += dt;
    const float t = s.age / squashTime;
    const float a = s.strength * SquashAt(t);
    const bool upright = std::abs(s.heading.y) >= std::abs(s.heading.x);
    sprite->drawScale = upright ? Vec2{1 + a, 1 - a} : Vec2{1 - a, 1 + a};
    // The side it landed on stays where it is.
    const float height = (upright ? sprite->DrawSize().y : sprite->DrawSize().x) * 0.5f;
    sprite->drawOffset = s.heading * (a * height);
    if (t < 1) return false;
    sprite->drawScale = {1, 1};
    sprite->drawOffset = {};
    return true;
  });
  std::erase_if(entries_, [&](Entry& e) {
    const Chip* chip = e.chip.get();
    // Wholly across the edge, or at rest: nothing is left to hide.
    const bool done = !chip || !chip->move || Vec2::Dot(chip->transform().position() - e.edge, e.way) >= half - 1e-3f;
    if (!done) return false;
    for (const auto& ref : e.sprites)
      if (engine::SpriteRenderer* s = ref.get()) s->clip = {};
    return true;
  });
}

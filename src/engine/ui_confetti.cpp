/*
 * Simulates paper pieces in canvas units and maps them to screen pixels only when drawing. Throw
 * appends pieces, Update moves them and removes those past their life, and Draw turns them into
 * rects. Draw also stores the box size in box_, which the next Throw uses to place the right-hand
 * pieces; until a first draw, the default size stands in.
 */
#include "engine/ui_confetti.h"

#include <algorithm>
#include <cmath>

#include "engine/portable_math.h"
#include "engine/random.h"
#include "engine/time.h"

namespace engine {
namespace {
constexpr float kGravity = 1100;  // canvas units per second squared
constexpr float kDrag = 1.3f;    // share of the speed lost per second, as the paper catches air
}  // namespace

void Confetti::OnEnable() {
  if (throwOnEnable) Throw();
}

void Confetti::Throw() {
  RandomGenerator& r = EffectsRandom();
  for (int i = 0; i < count; ++i) {
    Piece& p = pieces_.emplace_back();
    // From both lower corners up and inwards, like two poppers.
    const bool left = i % 2 == 0;
    p.position = {left ? r.Range(-20.0f, 60.0f) : box_.x - r.Range(-20.0f, 60.0f), r.Range(-40.0f, 40.0f)};
    const float angle = r.Range(62.0f, 86.0f) * kDeg2Rad;
    const float speed = r.Range(1900.0f, 2800.0f);
    // The angle is measured from the horizontal, so 62 to 86 degrees is steeply upward; the sign
    // sends right-hand pieces to the left.
    p.velocity = {Cos(angle) * speed * (left ? 1.0f : -1.0f), Sin(angle) * speed};
    p.rotation = r.Range(0.0f, 360.0f);
    p.spin = r.Range(-540.0f, 540.0f);
    p.flutter = r.Range(0.0f, 6.28f);
    p.life = life * r.Range(0.75f, 1.0f);
    p.color = colors.empty() ? Color::White() : colors[static_cast<size_t>(r.Range(0, static_cast<int>(colors.size())))];
  }
}

void Confetti::Update() {
  if (pieces_.empty()) return;
  const float dt = Time::unscaledDeltaTime();
  // A 0.02 s step keeps 0.974 of the speed. The floor at zero stops a step longer than about 0.77
  // s from reversing it.
  const float keep = std::max(0.0f, 1 - kDrag * dt);
  for (Piece& p : pieces_) {
    p.age += dt;
    p.velocity.y -= kGravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(pieces_, [](const Piece& p) { return p.age >= p.life; });
}

void Confetti::Draw(const UILayout& layout, Color tint, std::vector<DrawItem>& out) const {
  // A zero scale would divide by zero, so the last good size stays.
  if (layout.scale.x != 0 && layout.scale.y != 0)
    box_ = {layout.rect.width / std::abs(layout.scale.x),
                                         layout.rect.height / std::abs(layout.scale.y)};
  for (const Piece& p : pieces_) {
    // Full strength until the last 0.4 s: with 0.2 s left the piece is at half alpha.
    const float fade = Clamp01((p.life - p.age) / 0.4f);
    Color c{p.color.r * color.r * tint.r, p.color.g * color.g * tint.g, p.color.b * color.b * tint.b,
            p.color.a * color.a * tint.a * fade};
    if (c.a <= 0) continue;
    // A turning strip of paper: its width swings as it flips over.
    const float flip = std::abs(Cos(p.flutter + p.age * 9));
    DrawItem& item = out.emplace_back();
    item.kind = DrawItem::Kind::Rect;
    item.center = {layout.rect.x + p.position.x * std::abs(layout.scale.x),
                   layout.rect.y + p.position.y * std::abs(layout.scale.y)};
    // The width swings between a quarter and the whole, so a 14 unit piece never gets thinner than
    // 3.5 units, before scaling.
    item.size = {pieceSize.x * std::abs(layout.scale.x) * (0.25f + 0.75f * flip), pieceSize.y * std::abs(layout.scale.y)};
    item.rotation = p.rotation;
    item.color = {c.r * (0.7f + 0.3f * flip), c.g * (0.7f + 0.3f * flip), c.b * (0.7f + 0.3f * flip), c.a};
  }
}

}  // namespace engine

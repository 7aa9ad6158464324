/*
 * Ages short-lived sprites and plain rects and turns those past their delay into draw items.
 * Update moves the ages on and drops finished tweens; Draw works out position, size and colour
 * afresh from each age, so it changes no tween and rounding does not build up between frames.
 */
#include "engine/tween_sprites.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"

namespace engine {

float Eased(Ease ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::Out: return 1 - (1 - t) * (1 - t);
    case Ease::OutBack: {
      // Overshoots by a tenth and settles: a pop.
      constexpr float c = 1.70158f;
      float u = t - 1;
      // At t = 0.5, u is -0.5 and the result is about 1.088, already past the end value; t = 1
      // gives exactly 1.
      return 1 + (c + 1) * u * u * u + c * u * u;
    }
  }
  return t;
}

void TweenSprites::Update() {
  if (tweens_.empty()) return;
  const float dt = Time::unscaledDeltaTime();
  for (Tween& t : tweens_) t.age += dt;
  // Age includes the delay, so a tween with delay 0.2 and life 0.3 goes at 0.5 s.
  std::erase_if(tweens_, [](const Tween& t) { return t.age >= t.delay + t.life; });
}

void TweenSprites::Draw(const WorldView& view, std::vector<DrawItem>& out) const {
  for (const Tween& t : tweens_) {
    if (t.age < t.delay) continue;
    float shown = t.age - t.delay;
    // Rounds down to the last step: at 15 looks a second, 0.1 s is drawn as 1/15 s.
    if (t.lookRate > 0) shown = std::floor(shown * t.lookRate) / t.lookRate;
    const float k = shown / std::max(t.life, 1e-3f);
    const float e = Eased(t.ease, k);
    const Vec2 size = Vec2::Lerp(t.startSize, t.endSize, e) * view.pixelsPerUnit;
    const Color c = Color::Lerp(t.startColor, t.endColor, Clamp01(k));
    const Vec2 center = view.ToScreen(t.position + t.travel * e);
    if (size.x <= 0 || size.y <= 0 || c.a <= 0 || !view.Visible(center, size, t.rotation)) continue;
    DrawItem& item = out.emplace_back();
    item.kind = t.sprite.empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Sprite;
    item.sprite = t.sprite;
    item.center = center;
    item.size = size;
    item.rotation = t.rotation;
    item.color = c;
  }
}

}  // namespace engine

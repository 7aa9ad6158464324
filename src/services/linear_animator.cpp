/*
 * Swings rotation, scale and position about a stored centre. Each Update computes the pose afresh
 * from absolute unscaled time, so the swings do not build up from frame to frame.
 */
#include "services/linear_animator.h"

#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/time.h"

void LinearAnimator::Recalculate() {
  const engine::Transform& t = transform();
  sizeXoffset = t.localScale.x;
  sizeYoffset = t.localScale.y;
  rotZoffset = t.localRotation;
  posXoffset = t.localPosition.x;
  posYoffset = t.localPosition.y;
}

void LinearAnimator::Update() {
  engine::Transform& t = transform();
  const auto now = static_cast<float>(engine::Time::unscaledTime());
  if (rotZ) t.localRotation = rotZoffset + rotZampl * engine::Sin(rotZfreq * (rotZphase + now)) + rotZvelocity * now;
  if (sizeX || sizeY) {
    // Starting from the current scale leaves a switched-off axis as it is. With sizeXoffset 1 and
    // sizeXampl 0.1, x runs between 0.9 and 1.1.
    z = {t.localScale.x, t.localScale.y, 0};
    if (sizeX) z.x = sizeXoffset + sizeXampl * engine::Sin(sizeXfreq * now);
    if (sizeY) z.y = sizeYoffset + sizeYampl * engine::Sin(sizeYfreq * now);
    t.localScale = {z.x, z.y};
  }
  if (posX || posY) {
    z = {t.localPosition.x, t.localPosition.y, 0};
    if (posX) z.x = posXoffset + posXampl * engine::Sin(posXfreq * now);
    if (posY) z.y = posYoffset + posYampl * engine::Sin(posYfreq * now);
    t.localPosition = {z.x, z.y};
  }
}

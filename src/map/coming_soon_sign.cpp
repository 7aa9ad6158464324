/*
 * Looks up the camera and the marker's parts once at start, then sets their opacity from the
 * camera's height every update.
 */
#include "map/coming_soon_sign.h"

#include <algorithm>

#include "engine/scene.h"

float ComingSoonSign::Alpha(float cameraAboveMarker) {
  if (cameraAboveMarker <= 0) return 1;
  // Stays 1 up to 1.28 units, then falls evenly to 0 at 4.48; at 2.88 it is 1.4 - 0.9 = 0.5.
  return std::clamp(-cameraAboveMarker / 3.2f + 1.4f, 0.0f, 1.0f);
}

void ComingSoonSign::Start() {
  cameraT = engine::Scene::Find("MapCamera");
  if (engine::Object* parent = transform().parent()) {
    sprite = parent->Get<engine::SpriteRenderer>();
    label = parent->GetInChildren<engine::CanvasGroup>(true);
  }
}

void ComingSoonSign::Update() {
  engine::Object* cam = cameraT.get();
  if (!cam) return;
  const float alpha = Alpha(cam->transform.position().y - transform().position().y);
  if (engine::SpriteRenderer* s = sprite.get()) s->color = {1, 1, 1, alpha};
  if (engine::CanvasGroup* g = label.get()) g->alpha = alpha;
}

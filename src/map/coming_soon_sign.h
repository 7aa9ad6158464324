#pragma once
// Fades the coming-soon marker (the picture on its parent, and any label under it) as the
// map camera rises above it, so the top of the reachable map does not end in a hard edge.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/ui_group.h"

class ComingSoonSign : public engine::Component {
 public:
  engine::Ref<engine::Object> cameraT;  // "MapCamera"
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<engine::CanvasGroup> label;

  // Opacity for a camera that far above the marker (world units).
  static float Alpha(float cameraAboveMarker);

  void Start() override;
  void Update() override;
};

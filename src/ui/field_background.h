#pragma once
// The picture behind the board, stretched past the screen's short side so it fills the
// screen at any shape. The level map picks the picture; this reloads it whenever the
// object is enabled or the screen changes size. It shows only while the board's camera is
// the main one: under the map it would be drawn for nothing.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"

class FieldBackground : public engine::Component {
 public:
  // Set by the level map; none at start.
  static inline engine::PerWorld<engine::SpriteRef> background;

  engine::Ref<engine::Image> image;  // the image on this object

  void LoadBackground();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

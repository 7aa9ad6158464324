#pragma once
// Shows one level's board on its own, without the map and the pages: registers the game's
// level pack when no level is registered yet and starts the chosen level. For looking at a
// layout and its art (content/scenes/BoardPreview.json).
#include "engine/component.h"

class FieldPreview : public engine::Component {
 public:
  int level = 1;

  void Start() override;
};

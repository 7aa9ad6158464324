#pragma once
// A second placement of an interface box for a wide window: the box takes it while the screen
// is landscape and its authored (portrait) one otherwise, so one layout serves a phone held
// upright and a desktop window.
#include "engine/component.h"
#include "engine/math.h"

class OrientationLayout : public engine::Component {
 public:
  struct Placement {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 anchoredPosition{};
    engine::Vec2 sizeDelta{100, 100};
    float scale = 1;  // of the box and all it holds
  };

  Placement landscape;

  void Awake() override;
  void OnEnable() override { Apply(); }
  void Apply();

 private:
  // The authored placement, read on the first look (the box's own fields are all set by then).
  void ReadUpright();
  Placement upright_;
  bool read_ = false;
};

#pragma once
// The root of a screen-space interface: it covers the whole screen and scales its layout
// from a reference resolution, following the screen's width, its height, or a blend of the
// two. Canvases draw over the world, lowest sortOrder first.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Where a UI element sits on screen: its box in pixels, the scale from its own units to
// pixels, and its turn in degrees (drawn, not used for layout).
struct UILayout {
  Rect rect;
  Vec2 scale{1, 1};
  float rotation = 0;
};

class Canvas : public Component {
 public:
  Vec2 referenceResolution{720, 1280};
  float match = 0;  // 0 follows the screen width, 1 its height
  int sortOrder = 0;

  Canvas();
  ~Canvas() override;

  float scaleFactor() const;  // screen pixels per canvas unit
  UILayout RootLayout() const;
  // A canvas under another canvas is only a part of that one's layout.
  bool IsRoot() const;

  // Enabled root canvases on active objects, back to front (equal orders by creation).
  static std::vector<Canvas*> DrawOrder();
};

}  // namespace engine

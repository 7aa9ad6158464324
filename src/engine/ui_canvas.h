#pragma once
// The root of an interface. A screen canvas covers the whole screen and scales its layout
// from a reference resolution, following the screen's width, its height, or a blend of the
// two; screen canvases draw over the world, lowest sortOrder first, and catch the pointer.
// A world canvas (labels on map buttons, score bubbles) is a box in the world at its object:
// its RectTransform's sizeDelta and pivot give the box, one canvas unit is a sprite pixel
// (1 / Resources::kPixelsPerUnit world units) times the object's scale, and it draws through
// the main camera among the world renderers, by sortingLayerName and sortOrder. The pointer
// passes through world canvases.
#include <cstdint>
#include <string>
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
  bool worldSpace = false;
  std::string sortingLayerName = "Default";  // world canvases only

  Canvas();
  ~Canvas() override;

  // Screen pixels per canvas unit (for a world canvas, through the main camera).
  float scaleFactor() const;
  // The root box in screen pixels; a world canvas without a main camera has an empty one.
  UILayout RootLayout() const;
  // The root box in canvas units.
  Vec2 RootSize() const;
  // A canvas under another canvas is only a part of that one's layout.
  bool IsRoot() const;

  // Enabled root screen canvases on active objects, back to front (equal orders by creation).
  static std::vector<Canvas*> DrawOrder();
  // Enabled root world canvases on active objects, in creation order.
  static std::vector<Canvas*> WorldCanvases();
  uint64_t creationIndex() const { return creationIndex_; }

 private:
  uint64_t creationIndex_;
};

}  // namespace engine

#pragma once
// The box of a UI element, laid out inside its parent's box: anchors pick a point or a
// stretch of the parent (0..1 on each axis), the pivot is the element's own reference point,
// anchoredPosition moves the pivot from the anchors, and sizeDelta adds to the anchored
// size. Units are canvas units. The transform's localPosition adds to anchoredPosition (so
// animation position tracks move UI too), its localScale scales the box about the pivot,
// children included, and its localRotation turns what is drawn.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui_canvas.h"

namespace engine {

class Object;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Stretches over the whole parent box.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
  }

  // This box in screen pixels, through the parents up to the root canvas. On the canvas's
  // own object the canvas decides: a screen canvas covers the screen, and only a world
  // canvas reads its own sizeDelta and pivot.
  Rect ScreenRect() const;
  // The box in its own units, relative to the pivot (as a layout sees its own size).
  Rect rect() const;
  Vec2 size() const { return LocalSize(object()); }

  UILayout Place(const UILayout& parent) const;

  // The layout of any object: a root canvas covers the screen; an object without a
  // RectTransform takes its parent's box; outside every canvas the parent is the screen
  // at one pixel per unit.
  static UILayout LayoutOf(const Object& object);
  static Vec2 LocalSize(const Object& object);
};

}  // namespace engine

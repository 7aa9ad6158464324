#pragma once
// The interface in draw order, shared by the renderer and the event system so what the
// pointer hits is exactly what is drawn on top: each root canvas by sort order, and below it
// its graphics depth first, with the state the branch above hands down.
#include <functional>

#include "engine/math.h"
#include "engine/ui_canvas.h"

namespace engine {

class Graphic;

struct UIVisit {
  UILayout layout;
  float alpha = 1;             // product of the canvas groups above
  bool interactable = true;    // every canvas group above is interactable
  bool blocksRaycasts = true;  // every canvas group above blocks raycasts
  Color tint;                  // a control's disabled tint, if this graphic is one's target
  bool hidden = false;         // the graphic of a toggle that is off
};

using UIVisitor = std::function<void(Graphic&, const UIVisit&)>;

// Every enabled graphic on an active object under the canvas.
void WalkCanvas(const Canvas& canvas, const UIVisitor& visit);
// WalkCanvas over Canvas::DrawOrder().
void WalkInterface(const UIVisitor& visit);

}  // namespace engine

#pragma once
// An orthographic 2D view onto the world: the object's position is the centre of the view,
// orthographicSize half its height in world units, the screen's aspect gives its width.
// Screen points are pixels, origin lower-left, y up. The camera's rotation and scale are
// not used.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
  int depth = 0;  // cameras draw in increasing depth

  // The first enabled camera (in creation order) whose object is tagged "MainCamera",
  // else the first enabled camera, else null.
  static Camera* main();
  // Every enabled camera, in creation order.
  static std::vector<Camera*> allCameras();

  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  float aspect() const;       // screen width / height
  Rect WorldRect() const;     // the visible world area
  float pixelsPerUnit() const;  // screen pixels per world unit
};

}  // namespace engine

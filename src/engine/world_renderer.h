#pragma once
// The common part of everything drawn in the world through the main camera: its place in
// the draw order (sorting layer, order in the layer, then creation order) and the list of
// renderers the frame walks, so drawing never searches the scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/math.h"

namespace engine {

class Camera;

// The main camera's mapping from world units to screen pixels for one frame.
struct WorldView {
  const Camera* camera = nullptr;
  float pixelsPerUnit = 1;
  Rect screen;  // the visible pixels

  Vec2 ToScreen(Vec2 world) const;
  // Whether a box of that centre and size, turned by degrees, touches the screen.
  bool Visible(Vec2 center, Vec2 size, float degrees) const;
};

class WorldRenderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool steady = false;  // a backdrop: a shake of the picture leaves it still

  ~WorldRenderer() override;

  // Appends what this renderer shows, in screen pixels, leaving out what is off screen.
  virtual void Draw(const WorldView& view, std::vector<DrawItem>& out) const = 0;

  uint64_t creationIndex() const { return creationIndex_; }
  // Every renderer that exists, enabled or not, in no particular order.
  static const std::vector<WorldRenderer*>& all();
  // The next place in creation order, shared with world canvases.
  static uint64_t NextCreationIndex();

 protected:
  WorldRenderer();

 private:
  uint64_t creationIndex_;
  size_t slot_;
};

}  // namespace engine

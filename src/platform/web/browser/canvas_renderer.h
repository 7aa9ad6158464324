#pragma once
// Draws the runtime's DrawList (pixels, y up) into the page's canvas (pixels, y down)
// through js/canvas.js. Sprites are handed to the page by number once, with their file, so a
// frame passes numbers and not names.
#include <map>
#include <string>
#include <string_view>

#include "engine/draw_list.h"

namespace platform {

class CanvasRenderer {
 public:
  // `height` is the canvas's height in pixels.
  void Draw(const engine::DrawList& list, int height);

 private:
  // -1 (logged once) for a sprite that does not exist.
  int SpriteIndex(std::string_view name);
  void DrawSprite(const engine::DrawItem& item, float height);
  void DrawLine(const engine::DrawItem& item, float height);

  std::map<std::string, int, std::less<>> sprites_;
  std::vector<float> points_;
};

}  // namespace platform

#pragma once
// What one frame shows, as plain data in screen pixels (origin at the lower-left corner,
// y up), built by the runtime and drawn by the window platform. Comparing two frames'
// lists tells the window whether anything on screen changed.
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct DrawItem {
  enum class Kind { Sprite, Rect, Line, Text, RoundedBox };
  Kind kind = Kind::Sprite;
  std::string sprite;   // Sprite: asset name
  Vec2 center;          // Sprite, Rect, Text: centre of the box
  Vec2 size;            // Sprite, Rect, Text: box size
  float rotation = 0;   // degrees, counter-clockwise
  Color color;
  bool flipX = false, flipY = false;
  float fillAmount = 1;  // Sprite: the visible share, 0..1
  FillMethod fillMethod = FillMethod::Horizontal;
  std::vector<Vec2> points;  // Line
  float width = 1;           // Line
  std::string text;          // Text
  int fontSize = 24;
  TextAlign align = TextAlign::Center;
  bool wrap = true;  // false: one line, made smaller when it is wider than the box
  bool bold = false;          // Text
  // RoundedBox: `color` at the top blending into `color2` at the bottom, corners of `radius`
  // pixels, and an outline `outlineWidth` pixels wide inside the edge.
  float radius = 0;
  Color color2;
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;
  Rect clip;  // pixels; nothing shows outside it. An empty one clips nothing.
  bool operator==(const DrawItem&) const = default;
};

struct DrawList {
  std::vector<DrawItem> items;
  Color clearColor{0.1f, 0.1f, 0.15f, 1};
  bool operator==(const DrawList&) const = default;

  // The list the runtime filled in the last render phase.
  static DrawList& Current();
};

}  // namespace engine

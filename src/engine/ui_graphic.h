#pragma once
// What a canvas draws: images and text in a RectTransform's box. A graphic with
// raycastTarget set catches the pointer (buttons below it get no press, and the pointer
// counts as over the interface).
#include <string>
#include <vector>

#include "engine/animation_targets.h"
#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/resources.h"
#include "engine/ui_canvas.h"

namespace engine {

class Graphic : public Component, public Tintable {
 public:
  Color color;
  bool raycastTarget = true;

  // Appends this graphic at layout, its colour multiplied by tint.
  virtual void Draw(const UILayout& layout, Color tint, std::vector<DrawItem>& out) const = 0;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

// A sprite stretched over the box, or a plain rectangle of its colour when it has none.
class Image : public Graphic, public SpriteSwappable {
 public:
  SpriteRef sprite;
  float fillAmount = 1;  // the share shown, 0..1
  FillMethod fillMethod = FillMethod::Horizontal;
  bool preserveAspect = false;  // fit the sprite's own shape inside the box

  void Draw(const UILayout& layout, Color tint, std::vector<DrawItem>& out) const override;
  void SetSpriteName(const std::string& name) override { sprite.name = name; }
};

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 24;  // canvas units
  TextAlign alignment = TextAlign::Center;
  // Wraps at the box's width; without it the text stays on one line, drawn smaller when it
  // would not fit (a clock, a count, a badge).
  bool wrap = true;
  bool bold = false;
  // A copy of the text below and behind it, so a caption reads over any picture; none
  // while its alpha is 0.
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{0, -3};  // canvas units

  void Draw(const UILayout& layout, Color tint, std::vector<DrawItem>& out) const override;
};

// A box with rounded corners, shaded from its colour at the top to darker at the bottom, with
// an outline and a drop shadow: the panels, buttons and badges of the pages.
class RoundedBox : public Graphic {
 public:
  float radius = 24;  // canvas units
  float shade = 0.2f;  // how much darker the bottom is, 0..1
  Color outlineColor{1, 1, 1, 0};
  float outlineWidth = 0;  // canvas units
  Color shadowColor{0, 0, 0, 0.35f};
  Vec2 shadowOffset{0, -6};  // canvas units
  float gloss = 0;  // the alpha of a light strip along the top, as on the start screen's button

  void Draw(const UILayout& layout, Color tint, std::vector<DrawItem>& out) const override;
};

}  // namespace engine

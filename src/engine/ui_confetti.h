#pragma once
// Paper confetti over an interface box: thrown up from its lower edge, fluttering down
// across it as the pieces turn, gone after their life. Unscaled time drives it, and it
// draws from the effects' generator.
#include <vector>

#include "engine/ui_graphic.h"

namespace engine {

class Confetti : public Graphic {
 public:
  int count = 90;
  float life = 2.6f;                     // seconds a piece lives, at most
  Vec2 pieceSize{14, 22};                // canvas units
  std::vector<Color> colors;             // each piece takes one; none: white
  bool throwOnEnable = false;

  struct Piece {
    Vec2 position, velocity;  // canvas units from the box's lower-left corner, per second
    float rotation = 0, spin = 0, flutter = 0, age = 0, life = 1;
    Color color;
  };

  // Throws a new handful in, on top of any still falling.
  void Throw();
  void Clear() { pieces_.clear(); }
  int pieceCount() const { return static_cast<int>(pieces_.size()); }

  void OnEnable() override;
  void Update() override;
  void Draw(const UILayout& layout, Color tint, std::vector<DrawItem>& out) const override;

 private:
  std::vector<Piece> pieces_;
  mutable Vec2 box_{720, 1280};  // the box's size in canvas units, as last drawn
};

}  // namespace engine

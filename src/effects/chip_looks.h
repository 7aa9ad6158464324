#pragma once
// How chips move, looked at closely: a chip that lands squashes a little along its fall and
// springs back, and a chip coming in from a generator shows only once it has crossed into
// the board (no chips drawn above it). Only pictures change (SpriteRenderer::drawScale,
// drawOffset, clip), never a transform; nothing at all while frames are not drawn.
#include <vector>

#include "board/side.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/sprite.h"

class Chip;

class ChipLooks : public engine::Component {
 public:
  float squash = 0.18f;      // the most a landing squashes, as a share of the chip
  float squashTime = 0.22f;  // seconds to spring back

  // The squash at share t (0..1) of its time for a landing of full strength: squashed at
  // first, a little stretched after, then still.
  static float SquashAt(float t);
  int squashing() const { return static_cast<int>(squashes_.size()); }
  int entering() const { return static_cast<int>(entries_.size()); }

  void Awake() override;
  void Update() override;

 private:
  struct Squash {
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Vec2 heading;
    float strength = 0, age = 0;
  };
  struct Entry {
    engine::Ref<Chip> chip;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    engine::Vec2 edge;  // a point on the cell's edge the chip comes across
    engine::Vec2 way;   // into the board
  };
  void Land(Chip& chip, float speed, engine::Vec2 heading);
  void Enter(Chip& chip, engine::Vec2 edge, engine::Vec2 way);
  std::vector<Squash> squashes_;
  std::vector<Entry> entries_;
};

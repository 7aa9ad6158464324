#pragma once
// Level 1's first move, shown: once the board is still, a hand drags one chip of a possible
// match onto its neighbour, again and again, with both chips glowing and a line saying what
// to do, and the board takes that swap only. Made once the player has swapped them; kept
// in the store (topic "swap") so a restart does not show it again.
#include <functional>

#include "board/int2.h"
#include "board/side.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/resources.h"

class Chip;

class FirstSwapHand : public engine::Component {
 public:
  engine::TemplateRef look;  // the hand, the two glows and the line, built under the board
  float cycle = 1.7f;        // seconds of one drag shown

  struct Pair {
    int2 from, to;  // board cells; `to` is the right or upper neighbour
  };
  // The first swap of the move search's order that makes a match; none without one.
  static bool Pick(Pair& out);
  bool showing() const { return shown_ != nullptr; }
  const Pair& pair() const { return pair_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Begin(const Pair& pair);
  void End(bool done);
  void Animate();
  bool waiting_ = false;  // a first level is on and the swap not yet made
  bool swapped_ = false;  // the shown swap was made this frame
  Pair pair_;
  engine::Ref<engine::Object> shown_;
  std::function<void(Chip*, Side)> before_;
  float age_ = 0;
};

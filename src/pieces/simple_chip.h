#pragma once
// The plain coloured chip. Destroyed, it damages what lies under it and the blockers next
// to it, leaves its cell, flies to its colour's goal counter when that colour is still
// wanted, and shrinks away. Whenever its object goes off, its colour's remaining goal
// count goes down.
#include "engine/animation.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "pieces/piece.h"

class SimpleChip : public Piece {
 public:
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::SpriteRenderer> sprite;
  bool destroying = false;  // this piece's destruction has started; a second start ends at once

  // Seconds the cell holds the chip, and the count, after the crush.
  static constexpr float crushDelay = 0.1f;

  SimpleChip() : Piece("SimpleChip") {}

  // Landing means nothing to a plain chip.
  void OnHit() {}
  // Answers "DestroyChipFunction".
  void DestroyChipFunction();

  void Awake() override;
  void OnDisable() override;
  const engine::MessageTable* Messages() const override;

 private:
  engine::Routine Destruction();
  engine::Routine FlyTo(engine::Ref<engine::Object> counter);
};

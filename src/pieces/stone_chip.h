#pragma once
// The stone chip: an obstacle that never matches. Each hit takes one level; a stone of two
// or more levels stays put, a level-1 stone falls like any chip and its hit removes it.
#include <vector>

#include "engine/animation.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "pieces/piece.h"

class StoneChip : public Piece {
 public:
  int level = 1;  // hits still needed to break it
  engine::Ref<engine::Animation> anim;
  std::vector<engine::SpriteRef> sprites;  // sprites[level - 1] shows a stone of that level
  engine::Ref<engine::SpriteRenderer> sr;

  // Seconds before a stone made in place of something else may fall; also how long the
  // last hit holds its cell.
  static constexpr float settleDelay = 0.1f;

  StoneChip() : Piece("Block") {}

  // For a stone just made in another object's place, whose creator has set `level` to one
  // less than the stone's: no colour, the picture of that level, movable only at level 1.
  void Initialize();
  // Shows the current level and lets the stone be hit again.
  void ReloadLevel();
  void StoneCrush() {}
  // Answers "DestroyChipFunction": one hit per start.
  void DestroyChipFunction();

  void Awake() override;
  const engine::MessageTable* Messages() const override;

 private:
  void ShowSprite(int index);
  engine::Routine Settle();
  engine::Routine Hit();
};

#pragma once
// The sugar chip: a collectable that leaves the board once it stands still on an exit
// cell, counting towards the sugar goal, and falls off the screen tumbling and growing.
#include "engine/routine.h"
#include "pieces/piece.h"

class SugarChip : public Piece {
 public:
  // Seconds the cell holds the sugar, and the count, before it lets go.
  static constexpr float crushDelay = 0.2f;
  // Below this world height the falling sugar is gone from view.
  static constexpr float bottomY = -10;

  SugarChip() : Piece("SugarChip") {}

  // Answers "DestroyChipFunction".
  void DestroyChipFunction();

  void Awake() override;
  // Collects the sugar when it rests on an exit.
  void Update() override;
  const engine::MessageTable* Messages() const override;

 private:
  engine::Routine Destruction();
};

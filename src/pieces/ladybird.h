#pragma once
// The ladybird: a coloured chip until it is set off; then it leaves its cell and flies,
// spiralling in, to a target it keeps choosing again after every board event (the most
// valuable chip, a block on block levels, any occupied cell otherwise), destroys the chip
// there and bursts. Flying ladybirds never aim at the same cell. It never holds the
// session's matching count: the board keeps moving while it flies.
#include <vector>

#include "board/chip.h"
#include "engine/animation.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "pieces/piece.h"
#include "engine/world.h"

class Cell;

class Ladybird : public Piece, public DangerousPiece {
 public:
  // Cells flying ladybirds aim at; no other ladybird chooses them.
  static inline engine::PerWorld<std::vector<engine::Ref<Cell>>> targetStack;

  int birth = 0;  // the board event it was made in
  engine::Ref<engine::Object> directionSprite;  // its up is the heading; null: the ladybird itself
  engine::Ref<Cell> target;
  bool targeting = false;
  engine::Ref<engine::Animation> anim;

  static constexpr float aimDelay = 0.3f;  // seconds of straight flight before it aims
  static constexpr float arrival = 0.1f;   // squared distance at which it has arrived

  Ladybird() : Piece("Ladybird") {}

  // Answers "DestroyChipFunction": the launch and the flight.
  void DestroyChipFunction();
  engine::Routine Targeting();
  Cell* FindTarget();
  // Hits the blocker at (x, y), or else destroys its chip for ten times a blast's score;
  // whether (x, y) is on the board.
  static bool Crush(int x, int y);
  ChipList& GetDangeredChips(ChipList& list) override;

  void Awake() override;
  void OnDestroy() override;
  const engine::MessageTable* Messages() const override;

 private:
  engine::Routine Flight();
  engine::Transform& Heading() const;
  void Unaim();
};

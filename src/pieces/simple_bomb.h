#pragma once
// The area bomb: blasts its 3 x 3 neighbourhood twice, once when it is set off and once
// more when the board has come to rest. Between the two it is a live chip again: it can
// fall, and anything that destroys it starts the second blast at once.
#include <string>

#include "board/chip.h"
#include "engine/animation.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "pieces/piece.h"

class SimpleBomb : public Piece, public DangerousPiece {
 public:
  engine::Ref<engine::Animation> anim;
  int level = 1;  // 1 not blasted yet, 0 second blast pending, -1 finished

  static constexpr float fuse = 0.1f;        // seconds from the start to the blast
  static constexpr float spread = 0.05f;     // from the blast at its cell to its neighbours
  static constexpr float afterglow = 0.1f;   // from the neighbours to giving matching back

  SimpleBomb() : Piece("SimpleBomb") {}

  // Answers "DestroyChipFunction".
  void DestroyChipFunction();
  // One neighbouring cell of the blast.
  void NeighborMustDie(int x, int y);
  bool IsPow() const { return level == 0; }
  ChipList& GetDangeredChips(ChipList& list) override;

  void Awake() override;
  const engine::MessageTable* Messages() const override;

 private:
  engine::Routine Blast();
};

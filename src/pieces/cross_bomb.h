#pragma once
// The line bomb: once it stands still, a wave runs cell by cell from it to the board's
// edges along its row, its column or both, over holes and blockers alike.
#include "board/chip.h"
#include "engine/animation.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "pieces/piece.h"

class CrossBomb : public Piece, public DangerousPiece {
 public:
  bool h = false;  // the wave runs left and right
  bool v = false;  // the wave runs up and down
  engine::Ref<engine::Animation> anim;

  static constexpr float step = 0.02f;     // seconds between two cells of the wave
  static constexpr float tail = 0.1f;      // after the wave has left the board

  CrossBomb() : Piece("CrossBomb") {}

  // Answers "DestroyChipFunction".
  void DestroyChipFunction();
  // One cell of a wave; whether (x, y) lies inside the board's rectangle.
  static bool Crush(int x, int y);
  ChipList& GetDangeredChips(ChipList& list) override;

  void Awake() override;
  const engine::MessageTable* Messages() const override;

 private:
  engine::Routine Blast();
};

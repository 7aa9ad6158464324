#pragma once
// The rainbow heart: once the board is quiet it sends six branches of chained lightning
// that jump from chip to chip in random directions, destroying each chip they leave. No
// two branches claim the same chip.
#include "board/chip.h"
#include "engine/animation.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "pieces/piece.h"

class RainbowHeart : public Piece, public DangerousPiece {
 public:
  ChipList chips;        // claimed by any branch, the heart's own chip first
  int branchCount = 0;   // branches still running; -1 once all have finished
  engine::Ref<engine::Animation> anim;

  static constexpr int jumps = 10;          // chips one branch may take
  static constexpr int attempts = 10;       // failed jumps before a branch gives up
  static constexpr float jumpGap = 0.05f;   // seconds between two jumps of a branch

  RainbowHeart() : Piece("RainbowHeart") {}

  // Answers "DestroyChipFunction".
  void DestroyChipFunction();
  engine::Routine LightningBranch();
  static int GetBranchCount() { return 6; }
  ChipList& GetDangeredChips(ChipList& list) override;

  void Awake() override;
  const engine::MessageTable* Messages() const override;

 private:
  engine::Routine Blast();
  bool Claimed(const Chip* c, const ChipList& branch) const;
};

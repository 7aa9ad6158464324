#pragma once
// A crate standing in a cell in place of a chip, the target of the Block goal. Each counted
// hit takes one level; at its last level it leaves a stone chip in the cell, and a crate
// made with one level frees the cell instead. It plays its destruction before it goes.
#include <string>
#include <vector>

#include "board/block_interface.h"
#include "engine/animation.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/sprite.h"

class Block : public BlockInterface {
 public:
  int level = 1;                           // hits left; the board builder sets record code + 1
  std::vector<engine::SpriteRef> sprites;  // sprites[level - 1] pictures a crate of that level
  engine::Ref<engine::SpriteRenderer> sr;
  int eventCountBorn = 0;  // eventCount of its creation or last counted hit
  engine::Ref<engine::Animation> anim;
  bool destroying = false;  // playing its destruction; hits are ignored
  std::string crushEffect;  // authored, unused: every hit makes "StoneCrush"

  static std::string ObjectName(int x, int y) { return "Block_" + std::to_string(x) + "x" + std::to_string(y); }

  // Once `cell` and `level` are set: the cell stops chips falling into or through it.
  void Initialize();
  void BlockCrush(bool force) override;
  bool CanBeCrushedByNearCell() override { return true; }
  bool IsCrate() const override { return true; }

 private:
  void ShowLevel();
  void TurnIntoStone();
  engine::Routine DestroyingRoutine();
};

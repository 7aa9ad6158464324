#pragma once
// Branches wrapped round the chip of a cell: the chip stays where it is and cannot be
// swapped, and nothing falls through the cell. A hit on its own cell (the wrapped chip being
// destroyed, or an effect on that cell) breaks it; destruction next door does not.
#include <string>

#include "board/block_interface.h"
#include "engine/ref.h"

class CellGravity;

class Branch : public BlockInterface {
 public:
  int eventCountBorn = 0;  // eventCount of its creation
  bool destroying = false;
  engine::Ref<CellGravity> gravity;  // its cell's driver, off while the branch stands

  static std::string ObjectName(int x, int y) { return "Branch_" + std::to_string(x) + "x" + std::to_string(y); }

  // Once `cell` is set: holds the wrapped chip and the cell still.
  void Initialize();
  void BlockCrush(bool force) override;
  bool CanBeCrushedByNearCell() override { return false; }

  void OnDestroy() override;
};

#pragma once
// The teleport of a cell: passes the cell's chip on to a distant target cell once it sits
// in the cell, at most one every `delay` seconds. Every cell carries one; cells whose level
// entry names no target lose it when the board is linked.
#include <functional>

#include "board/int2.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/world.h"

class Cell;
class Chip;

class CellTeleport : public engine::Component {
 public:
  engine::Ref<Cell> target;
  engine::Ref<Cell> cell;
  int targetID = 0;  // the level's teleport number for this cell
  float lastTime = -10;
  float delay = 0.15f;

  // Hands a chip to its target cell; the animation service sets it while it is there, and
  // without it no chip is teleported.
  static inline engine::PerWorld<std::function<void(Chip*, Cell*)>> move;

  // Resolves target from targetID; without such a cell the teleport leaves the cell.
  void Initialize();
  // The board cell of a teleport number: the level numbers cells row by row from its top
  // row, 18 to a row, from 1.
  static int2 ConvertIDtoPosition(int teleportID);

  void Awake() override;
  void Update() override;
};

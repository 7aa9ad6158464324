#pragma once
// A cell that feeds the board: while it is empty and the board may move, it makes a new
// plain chip just outside itself, against its gravity, at most one every `delay` seconds.
#include "engine/component.h"
#include "engine/ref.h"

class Cell;
class ChipHolder;

class ChipGenerator : public engine::Component {
 public:
  engine::Ref<Cell> cell;
  engine::Ref<ChipHolder> chipHolder;
  float lastTime = -10;  // scaled time of the last chip made
  float delay = 0.15f;

  // How far from the cell's centre a new chip appears, in world units.
  static constexpr float kEntryDistance = 0.4f;

  void Awake() override;
  void Update() override;
};

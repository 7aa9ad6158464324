#pragma once
// What the layers above the board put on it while FieldAssistant::CreateField builds it,
// each at its step. The blockers' layer installs its steps when it registers its types, the
// boosters' layer the equipped boosters; without them a board is cells and pieces only.
#include "board/level_goal.h"

namespace engine {
class Object;
}
class Cell;
class Field;
class FieldAssistant;

class BlockerSteps {
 public:
  // The blocker of record code `code` (1 to 9) made over the cell at (x, y) and set up, or
  // null when none is made; the board then links the cell and its blocker.
  virtual engine::Object* MakeBlocker(FieldAssistant& builder, Cell& cell, int code, int x, int y) = 0;
  // The underlay of the goal (wood, gold or jelly) of record code `code` under the cell.
  virtual void MakeUnderlay(FieldAssistant& builder, Cell& cell, FieldTarget goal, int code, int x, int y) = 0;
  // This play's colour mask is drawn: what the blockers hold takes this play's colours.
  virtual void ColoursDrawn(const Field& field) = 0;

  static void Install(BlockerSteps* steps) { installed_ = steps; }
  static BlockerSteps* Installed() { return installed_; }

 protected:
  ~BlockerSteps() = default;

 private:
  // Installed once at start, before any second world, and shared by every world.
  static inline BlockerSteps* installed_ = nullptr;
};

struct FieldSteps {
  // The pre-level boosters the player equipped, put on the board just built (under the
  // board's folder of cells).
  static inline void (*equippedBoosters)(engine::Object* cells) = nullptr;
};

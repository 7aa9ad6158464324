#pragma once
// The gravity driver of a cell: hands the cell's chip on in the cell's own direction, or
// diagonally into an empty cell that no generator's stream reaches, each frame and when a
// chip arrives. Holds still while the session is busy and while switched off (a branch or
// chest standing in the cell).
#include "board/side.h"
#include "engine/component.h"
#include "engine/ref.h"

class Chip;
class Cell;
class ChipHolder;

class CellGravity : public engine::Component {
 public:
  engine::Ref<Cell> cell;
  engine::Ref<ChipHolder> chipHolder;
  engine::Ref<Chip> chip;  // the chip handled in the current step
  Side gravityDirection = Side::Bottom;
  Side fallingDirection = Side::Null;  // towards the cell that feeds this one
  // No generator's stream reaches the cell. Set only by Reshading (teleports clear it), which
  // the slide test relies on.
  bool shadow = false;

  // One step: the chip at rest in this cell falls into the next cell, or, when that one is
  // taken, slides diagonally (left or right first, even odds; both allowed ends on the second).
  void GravityReaction();
  // The diagonal moves: one eighth-turn clockwise of gravityDirection (left for falling down),
  // or anticlockwise, into an empty shadowed cell reached by an unbroken L of links.
  void SlideLeft();
  void SlideRight();
  // Recomputes every cell's shadow from the generators' streams, through teleports.
  static void Reshading();

  void Awake() override;
  void Update() override;
  const engine::MessageTable* Messages() const override;

 private:
  // The cell a slide turning `turn` eighths (+1 left, -1 right) would move the chip into.
  Cell* SlideTarget(int turn) const;
  // Makes the holder's chip the one handled now; returns it if it may move and sits in place.
  Chip* TakeChip(const ChipHolder& holder);
  void Slide(int turn);
  bool DiagonalInShadow(int turn) const;

  // What Reshading saw on this cell's diagonals, for the direction it saw them in: a diagonal
  // that was not in shadow then cannot be slid into until the next Reshading. Null: not seen.
  Side shadedFor = Side::Null;
  bool shadedLeft = false;
  bool shadedRight = false;
};

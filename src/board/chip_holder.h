#pragma once
// The chip holder of a cell: owns the reference to the chip that belongs to the cell. Every
// move of a chip between cells goes through SetChip, which keeps the chip's parentCell, the
// holders and the live colour grid FieldAssistant::main()->field->chips in step.
#include <optional>

#include "board/match_types.h"
#include "board/side.h"
#include "engine/component.h"
#include "engine/ref.h"

class Chip;
class Cell;

class ChipHolder : public engine::Component {
 public:
  engine::Ref<Chip> chip;
  engine::Ref<Cell> cell;

  Chip* GetChip() const;
  // The cell's neighbour in that direction, or null.
  Cell* operator[](Side side) const;
  // Takes ownership of c: the previous owner of c lets go of it, a chip this holder owned
  // loses its parentCell (it stays on the board; the caller is responsible for it).
  void SetChip(Chip* c);
  // Asks the chip to destroy itself and lets go of it; callers check for a chip first.
  void CrushChip();
  // The match centred on this cell as the board stands now, or none. Defined with the
  // match resolution in session/.
  std::optional<Solution> AnalyzeMatch();

  void Awake() override;
  void OnDestroy() override;
};

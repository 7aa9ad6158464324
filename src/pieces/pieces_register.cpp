#include "pieces/pieces_register.h"

#include "board/board_register.h"
#include "engine/component_registry.h"
#include "pieces/simple_chip.h"
#include "pieces/stone_chip.h"
#include "pieces/sugar_chip.h"

void RegisterPieces() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBoardCore();
  engine::ComponentType::Register<SimpleChip>("SimpleChip");
  engine::ComponentType::Register<SugarChip>("SugarChip");
  engine::ComponentType::Register<StoneChip>("StoneChip").Field("level", &StoneChip::level).Field("sprites", &StoneChip::sprites);
}

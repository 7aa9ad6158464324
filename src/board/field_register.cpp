#include "board/field_register.h"

#include "board/board_register.h"
#include "board/field_preview.h"
#include "engine/component_registry.h"
#include "pieces/pieces_register.h"

void RegisterFieldConstruction() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBoardCore();
  RegisterPieces();  // the board is built of pieces made from their templates
  engine::ComponentType::Register<FieldPreview>("FieldPreview").Field("level", &FieldPreview::level);
}

/*
 * Registers the preview component after the board core; a static flag makes later calls return at
 * once.
 */
#include "board/field_register.h"

#include "board/board_register.h"
#include "board/field_preview.h"
#include "engine/component_registry.h"

void RegisterFieldConstruction() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBoardCore();
  engine::ComponentType::Register<FieldPreview>("FieldPreview").Field("level", &FieldPreview::level);
}

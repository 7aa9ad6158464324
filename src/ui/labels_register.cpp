/*
 * Makes DinaLabel known to the component registry by name with its authored fields, after the
 * runtime's own types.
 */
#include "ui/labels_register.h"

#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "ui/dina_label.h"

void RegisterLabels() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterRuntime();
  engine::ComponentType::Register<DinaLabel>("DinaLabel")
      .Field("text", &DinaLabel::text)
      .Field("updateDelay", &DinaLabel::updateDelay)
      .Field("keys", &DinaLabel::keys);
}

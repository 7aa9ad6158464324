/*
 * Registers LiveLabel with its authored fields once, after the engine's runtime types, and adds a
 * former name under which the type is also known.
 */
#include "ui/labels_register.h"

#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "ui/live_label.h"

void RegisterLabels() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterRuntime();
  engine::ComponentType::Register<LiveLabel>("LiveLabel")
      .Field("text", &LiveLabel::text)
      .Field("updateDelay", &LiveLabel::updateDelay)
      .Field("keys", &LiveLabel::keys);
  engine::ComponentType::AddFormerName<LiveLabel>("DinaLabel");
}

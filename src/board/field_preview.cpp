/*
 * Looks the level up before loading it, so an unregistered number ends in a warning and no load.
 */
#include "board/field_preview.h"

#include "board/level.h"
#include "engine/log.h"

void FieldPreview::Start() {
  if (Level::all().empty()) Level::LoadPack(Level::PackPath());
  if (Level::all().find(level) == Level::all().end()) {
    engine::Log::Warning("FieldPreview: no level " + std::to_string(level) + " registered");
    return;
  }
  Level::LoadLevel(level);
}

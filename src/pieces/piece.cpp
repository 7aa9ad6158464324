/*
 * An override of Awake must call this one first, since it fills the chip reference that the rest
 * of the piece works through.
 */
#include "pieces/piece.h"

#include "board/chip.h"
#include "services/content_assistant.h"

void Piece::Awake() {
  chip = Get<Chip>();
  if (Chip* c = chip.get()) c->chipType = chipType_;
}

void Piece::OnDestroy() { matching_.Release(); }

engine::Object* Piece::Effect(std::string_view name, engine::Vec2 position) {
  return ContentAssistant::main() ? ContentAssistant::main()->GetItem(name, position) : nullptr;
}

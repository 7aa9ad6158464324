// The board's piece factory: plain, sugar and stone chips and the catalogue's special
// pieces, each made from its template and set into its cell at once.
#include <array>
#include <string>
#include <vector>

#include "board/cell.h"
#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/play_state.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "services/content_assistant.h"

using engine::Object;
using engine::Vec2;

namespace {

bool IsColour(int id) { return id >= 0 && id < static_cast<int>(Chip::chipTypes.size()); }

}  // namespace

Chip* FieldAssistant::MakePiece(int x, int y, const std::string& templateName, const std::string& objectName,
                                Vec2 position) {
  Cell* cell = Cell::GetCell(x, y);
  if (!cell || !ContentAssistant::main()) return nullptr;
  Object* o = ContentAssistant::main()->GetItem(templateName, position);
  if (!o) return nullptr;
  Chip* chip = o->Get<Chip>();
  if (!chip) {
    engine::Log::Warning("FieldAssistant: the piece template \"" + templateName + "\" has no Chip");
    engine::Scene::Destroy(o);
    return nullptr;
  }
  o->name = objectName;
  // A replacement shows up where the old piece is, even while that one still travels.
  if (Chip* old = cell->GetChip()) o->transform.SetPosition(old->transform().position());
  cell->SetChip(chip);
  return chip;
}

Chip* FieldAssistant::GetNewSimpleChip(int x, int y, Vec2 position, int id) {
  if (!IsColour(id)) return nullptr;
  const std::string& colour = Chip::chipTypes[static_cast<size_t>(id)];
  return MakePiece(x, y, "SimpleChip" + colour, "Chip_" + colour, position);
}

int FieldAssistant::ColourInPlay() {
  const Field* f = CurrentField();
  const int inPlay = f ? f->chipCount : 0;
  const std::array<int, 6> mask = PlayState::Current() ? PlayState::Current()->colorMask
                                  : f                    ? f->colorMask
                                                         : std::array<int, 6>{0, 1, 2, 3, 4, 5};
  const int r = engine::Random::Range(0, inPlay < 1 ? 1 : (inPlay > 6 ? 6 : inPlay));
  return mask[static_cast<size_t>(r)];
}

Chip* FieldAssistant::GetNewSimpleChip(int x, int y, Vec2 position) {
  return GetNewSimpleChip(x, y, position, ColourInPlay());
}

Chip* FieldAssistant::GetSugarChip(int x, int y, Vec2 position) { return MakePiece(x, y, "Sugar", "Sugar", position); }

Chip* FieldAssistant::GetNewStone(int x, int y, Vec2 position) { return MakePiece(x, y, "Stone", "Stone", position); }

Chip* FieldAssistant::GetNewBomb(int x, int y, const std::string& powerup, Vec2 position, int id) {
  const PlayState* session = PlayState::Current();
  if (!session || !session->pieces) return nullptr;
  const PieceEntry* entry = nullptr;
  for (const PieceEntry& p : *session->pieces)
    if (p.name == powerup) {
      entry = &p;
      break;
    }
  if (!entry) return nullptr;
  std::string name = entry->contentName;
  if (entry->color) {
    if (!IsColour(id)) return nullptr;  // a coloured piece needs a colour
    name += Chip::chipTypes[static_cast<size_t>(id)];
  }
  // Every colour bomb is the one template, whatever the entry names.
  const std::string templateName = powerup.find("ColorBomb") != std::string::npos ? "ColorBomb" : name;
  return MakePiece(x, y, templateName, name, position);
}

Chip* FieldAssistant::AddPowerup(int x, int y, const std::string& powerup) {
  Cell* cell = Cell::GetCell(x, y);
  Chip* c = cell ? cell->GetChip() : nullptr;
  const int id = c ? c->id : ColourInPlay();
  if (powerup.empty()) {
    if (c) c->DestroyChip();
    return nullptr;
  }
  if (!cell) return nullptr;
  // The new piece takes the old one's place; the old one goes without its destruction.
  if (c) engine::Scene::Destroy(&c->object());
  return GetNewBomb(x, y, powerup, cell->transform().position(), id);
}

void FieldAssistant::AddPowerup(const std::string& powerup) {
  // Plain chips at rest in a cell. One whose destruction has started is not plain any more.
  std::vector<Cell*> candidates;
  for (const auto& entry : Cell::all()) {
    Cell* cell = entry.second.get();
    Chip* c = cell ? cell->GetChip() : nullptr;
    if (c && c->chipType == "SimpleChip" && !c->move && !c->destroying) candidates.push_back(cell);
  }
  if (candidates.empty()) return;
  Cell* cell = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  AddPowerup(cell->x, cell->y, powerup);
}

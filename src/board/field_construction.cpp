// Building the board of LevelProfile::main(): cells, blockers, borders, underlays, chips and
// special pieces, each step visiting the cells column by column, rows upwards. The record
// counts rows from the top, so board row y is read at record row height - 1 - y.
#include <string>
#include <vector>

#include "board/block_interface.h"
#include "board/board_events.h"
#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/cell_teleport.h"
#include "board/chip.h"
#include "board/chip_generator.h"
#include "board/field_assistant.h"
#include "board/field_steps.h"
#include "board/level_profile.h"
#include "board/match_types.h"
#include "board/play_state.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "services/content_assistant.h"

using engine::Object;
using engine::Scene;
using engine::Vec2;

namespace {

// Every border moves the cells beyond it this far, so bordered parts read as islands. Half a
// cell: a gap of 7 units (ten cells) put the far island of a board off a portrait screen,
// where the fixed camera never showed it.
constexpr float kIslandGap = 0.35f;

// Record gravity codes: 0 down, 1 left, 2 up, 3 right; others keep the template's.
bool GravityOfCode(int code, Side& side) {
  // An unknown code returns false and leaves side unwritten, so a caller may read side only after
  // a true result.
  switch (code) {
    case 0: side = Side::Bottom; return true;
    case 1: side = Side::Left; return true;
    case 2: side = Side::Top; return true;
    case 3: side = Side::Right; return true;
    default: return false;
  }
}

// The exit marker points the way the cell's chips leave it.
float ExitTurn(int gravityCode) {
  switch (gravityCode) {
    case 1: return -90;
    case 2: return 180;
    case 3: return 90;
    default: return 0;
  }
}

}  // namespace

// The shared folder reference is cleared before the object goes, and a call with no board standing
// just returns.
void FieldAssistant::RemoveField() {
  Object* folder = Cell::folder().get();
  Cell::folder() = nullptr;
  if (!folder) return;
  // Off at once, so nothing finds the old cells by name while a new board is built.
  folder->SetActive(false);
  Scene::Destroy(folder);
}

// Tears the old board down before any check, so a level that fails one leaves no board at all. The
// steps then run in a fixed order: blockers look up the cells, borders reach neighbours through
// them, chips read the block codes, and special pieces take the place of chips.
void FieldAssistant::CreateField() {
  RemoveField();
  field.reset();
  const LevelProfile* level = LevelProfile::main();
  if (!level) {
    engine::Log::Warning("FieldAssistant: no level selected; no board built");
    return;
  }
  // Both dimensions are checked before the Field is made, so its grids are not sized from a zero,
  // negative or oversized record.
  if (level->width < 1 || level->height < 1 || level->width > LevelProfile::maxSize ||
      level->height > LevelProfile::maxSize) {
    engine::Log::Warning("FieldAssistant: level " + std::to_string(level->level) + " has a board of " +
                         std::to_string(level->width) + " x " + std::to_string(level->height) +
                         " cells (1 to 18 each); no board built");
    return;
  }
  if (!ContentAssistant::main()) {
    engine::Log::Warning("FieldAssistant: no content catalogue in the scene; no board built");
    return;
  }
  // The Generate steps below dereference field without a check, so it has to exist before the
  // first of them.
  field = std::make_unique<Field>(level->width, level->height);
  field->chipCount = level->chipCount;

  GenerateCells();
  GenerateBlocks();
  Cell::Initialize();
  GenerateBorder();
  CellGravity::Reshading();
  GenerateWood();
  GenerateWeedGold();
  GenerateJelly();
  GenerateChips();
  GeneratePowerups();
  // The equipped pre-level boosters go with the board they were spent on.
  if (FieldSteps::equippedBoosters) FieldSteps::equippedBoosters(Cell::folder().get());
  // Raised last, so listeners find cells, chips, special pieces and boosters already in place.
  BoardEvents::boardBuilt().Invoke();
}

std::string FieldAssistant::CellName(const std::string& prefix, int x, int y) {
  return prefix + std::to_string(x) + "x" + std::to_string(y);
}

// Makes the template at the cell's position and hangs it under the cell. The result is null when
// there is no catalogue or it yields no object, which the caller has to check.
Object* FieldAssistant::PutUnder(Cell& cell, const std::string& templateName, const std::string& objectName) {
  Object* o = ContentAssistant::main() ? ContentAssistant::main()->GetItem(templateName, cell.transform().position()) : nullptr;
  if (!o) return nullptr;
  o->name = objectName;
  o->transform.SetParent(&cell.object());
  return o;
}

// Copies the record into the grids and makes the cell objects in the same pass. Before border
// gaps, positions are centred on the origin: on a board 9 wide, left is 4, so column 0 stands 4
// offsets left of the centre and column 4 on it.
void FieldAssistant::GenerateCells() {
  const LevelProfile& level = *LevelProfile::main();
  Field& f = *field;
  Object& folder = Scene::Create("Cells");
  Cell::folder() = &folder;
  Cell::all().Clear();

  const float left = static_cast<float>(f.width - 1) / 2;
  const float bottom = static_cast<float>(f.height - 1) / 2;
  // Gaps to the right add up per row and must outlive the column loop, whereas columnShift
  // restarts at 0 for each column.
  std::vector<float> rowShift(static_cast<size_t>(f.height), 0.f);
  for (int x = 0; x < f.width; ++x) {
    float columnShift = 0;
    for (int y = 0; y < f.height; ++y) {
      // With 9 rows, board row 0 reads record row 8 and board row 8 reads record row 0.
      const int row = f.height - 1 - y;
      f.cells(x, y) = level.GetCell(x, row);
      f.generator(x, y) = level.GetGenerator(x, row);
      f.sugarDrop(x, y) = level.GetSugarDrop(x, row);
      f.teleport(x, y) = level.GetTeleport(x, row);
      if (f.cells(x, y)) {
        Vec2 position{(static_cast<float>(x) - left) * cellOffset + rowShift[static_cast<size_t>(y)],
                      (static_cast<float>(y) - bottom) * cellOffset + columnShift};
        // The parity of x + y alternates the two templates like a chessboard: (0, 0) takes
        // SlotEmpty_0, while (1, 0) and (0, 1) take SlotEmpty_1.
        Object* o = ContentAssistant::main()->GetItem((x + y) % 2 == 0 ? "SlotEmpty_0" : "SlotEmpty_1", position);
        Cell* cell = o ? o->Get<Cell>() : nullptr;
        if (o && !cell) {
          engine::Log::Warning("FieldAssistant: the cell template \"" + o->name + "\" has no Cell");
          Scene::Destroy(o);
        }
        if (cell) {
          o->name = Cell::ObjectName(x, y);
          o->transform.SetParent(&folder);
          cell->x = x;
          cell->y = y;
          Cell::all().Add(cell->key(), cell);
          if (f.generator(x, y)) o->Add<ChipGenerator>();
          if (f.teleport(x, y) > 0)
            if (CellTeleport* t = cell->cellTeleport.get()) t->targetID = f.teleport(x, y);

          Object* exit = nullptr;
          // An exit is made only when the level's goal is sugar drops, though the grid above
          // receives the record's flag for any goal.
          if (level.target == FieldTarget::SugarDrop && f.sugarDrop(x, y)) {
            cell->sugarDropCell = true;
            exit = PutUnder(*cell, "SugarDrop", "SugarDrop");
            if (exit) exit->transform.localPosition = Vec2{};
          }
          int code = level.GetGravity(x, row);
          Side direction;
          if (CellGravity* g = cell->cellGravity.get(); g && GravityOfCode(code, direction)) g->gravityDirection = direction;
          // The turn is added to the rotation the marker already has, and codes outside 1 to 3 add
          // nothing.
          if (exit) exit->transform.localRotation += ExitTurn(code);
        }
      }
      // Applied after this cell is placed, so the gap moves just the cells further up this column.
      // With 9 rows and y = 3, row is 5 and the border read is 4, which lifts board rows 4 to 8.
      // Borders beside unplayable cells count too.
      if (row - 1 >= 0 && level.GetBorderH(x, row - 1)) columnShift += kIslandGap;
      // A vertical border shifts only its own row, from column x + 1 on; two of them in one row
      // push its last cells 0.7 to the right.
      if (level.GetBorderV(x, row)) rowShift[static_cast<size_t>(y)] += kIslandGap;
    }
  }
}

// The code goes into the grid even if no blocker gets made, and GenerateChips decides by that
// grid. A code 4 whose blocker fails to appear therefore still keeps chips out of its cell.
void FieldAssistant::GenerateBlocks() {
  const LevelProfile& level = *LevelProfile::main();
  Field& f = *field;
  BlockerSteps* steps = BlockerSteps::Installed();
  for (int x = 0; x < f.width; ++x)
    for (int y = 0; y < f.height; ++y) {
      const int code = level.GetBlock(x, f.height - 1 - y);
      f.blocks(x, y) = code;
      Cell* cell = f.GetCell(x, y) && code > 0 ? Cell::GetCell(x, y) : nullptr;
      if (!cell || !steps) continue;
      Object* o = steps->MakeBlocker(*this, *cell, code, x, y);
      if (!o) continue;
      // An object without a BlockInterface stays on the board but is not linked to the cell.
      if (BlockInterface* b = o->Get<BlockInterface>()) {
        b->cell = cell;
        cell->block = b;
      }
    }
}

// Each border is stored in the grid at the cell to its left or below it, and marked on both cells
// it separates so that they agree. The last column and the top row are left out because nothing
// lies beyond them.
void FieldAssistant::GenerateBorder() {
  const LevelProfile& level = *LevelProfile::main();
  Field& f = *field;
  for (int x = 0; x + 1 < f.width; ++x)
    for (int y = 0; y < f.height; ++y) {
      f.bordersV(x, y) = level.GetBorderV(x, f.height - 1 - y);
      Cell* cell = f.bordersV(x, y) && f.GetCell(x, y) ? Cell::GetCell(x, y) : nullptr;
      if (!cell) continue;
      Cell* right = (*cell)[Side::Right];  // before the mark cuts the link
      cell->SetBorder(Side::Right);
      if (right) right->SetBorder(Side::Left);
    }
  for (int x = 0; x < f.width; ++x)
    for (int y = 0; y + 1 < f.height; ++y) {
      // The border above board row y is recorded under the upper of the two record rows it
      // separates: with 9 rows and y = 0 that is row 7, between record rows 7 and 8.
      f.bordersH(x, y) = level.GetBorderH(x, f.height - 2 - y);
      Cell* cell = f.bordersH(x, y) && f.GetCell(x, y) ? Cell::GetCell(x, y) : nullptr;
      if (!cell) continue;
      // Read before SetBorder, as with the right neighbour, because the mark cuts the link.
      Cell* above = (*cell)[Side::Top];
      cell->SetBorder(Side::Top);
      if (above) above->SetBorder(Side::Bottom);
    }
}

void FieldAssistant::GenerateWood() {
  const LevelProfile& level = *LevelProfile::main();
  // For other goals the wood grid keeps the values it was created with and no underlay is made.
  if (level.target != FieldTarget::Wood) return;
  Field& f = *field;
  for (int x = 0; x < f.width; ++x)
    for (int y = 0; y < f.height; ++y) {
      const int code = level.GetWood(x, f.height - 1 - y);
      f.wood(x, y) = code;
      MakeUnderlay(FieldTarget::Wood, code, x, y);
    }
}

void FieldAssistant::GenerateWeedGold() {
  const LevelProfile& level = *LevelProfile::main();
  if (level.target != FieldTarget::Gold) return;
  Field& f = *field;
  for (int x = 0; x < f.width; ++x)
    for (int y = 0; y < f.height; ++y) {
      const int code = level.GetWeedGold(x, f.height - 1 - y);
      f.weedGolds(x, y) = code;
      MakeUnderlay(FieldTarget::Gold, code, x, y);
    }
}

void FieldAssistant::GenerateJelly() {
  const LevelProfile& level = *LevelProfile::main();
  if (level.target != FieldTarget::Jelly) return;
  Field& f = *field;
  for (int x = 0; x < f.width; ++x)
    for (int y = 0; y < f.height; ++y) {
      const int code = level.GetJelly(x, f.height - 1 - y);
      f.jellies(x, y) = code;
      MakeUnderlay(FieldTarget::Jelly, code, x, y);
    }
}

// Shared by the three underlay goals. A code of 0 or less, an absent cell or no installed steps
// makes nothing, though the caller has already stored the code in its grid.
void FieldAssistant::MakeUnderlay(FieldTarget goal, int code, int x, int y) {
  Cell* cell = field->GetCell(x, y) && code > 0 ? Cell::GetCell(x, y) : nullptr;
  if (BlockerSteps* steps = BlockerSteps::Installed(); cell && steps) steps->MakeUnderlay(*this, *cell, goal, code, x, y);
}

// The whole chip grid is filled before FirstChipGeneration runs on the field. The pieces are then
// made from what GetChip returns, not straight from the record.
void FieldAssistant::GenerateChips() {
  const LevelProfile& level = *LevelProfile::main();
  Field& f = *field;
  for (int x = 0; x < f.width; ++x)
    for (int y = 0; y < f.height; ++y) f.chips(x, y) = level.GetChip(x, f.height - 1 - y);
  f.FirstChipGeneration();
  // Comes after FirstChipGeneration, since what the blockers hold takes the colours drawn for this
  // play.
  if (BlockerSteps* steps = BlockerSteps::Installed()) steps->ColoursDrawn(f);
  for (int x = 0; x < f.width; ++x)
    for (int y = 0; y < f.height; ++y) {
      const int block = f.blocks(x, y);
      if (block == 4 || block > 5) continue;  // weed and chests hold no chip
      Cell* cell = Cell::GetCell(x, y);
      if (!cell) continue;
      const int v = f.GetChip(x, y);
      Vec2 position = cell->transform().position();
      // Block codes 1 to 3 pass the test above but match no branch here, so those cells get no
      // chip. Code 5 allows a plain chip, while sugar and stone need code 0.
      if (v >= 0 && v < 6 && (block == 0 || block == 5))
        GetNewSimpleChip(x, y, position, v);
      else if (v == Field::sugarCode && block == 0)
        GetSugarChip(x, y, position);
      else if (v == Field::stoneCode && block == 0)
        GetNewStone(x, y, position);
    }
}

// Needs the chips in place: AddPowerup passes on the colour of the chip it replaces and draws a
// random one only where there is none.
void FieldAssistant::GeneratePowerups() {
  const LevelProfile& level = *LevelProfile::main();
  Field& f = *field;
  for (int x = 0; x < f.width; ++x)
    for (int y = 0; y < f.height; ++y) f.powerUps(x, y) = level.GetPowerup(x, f.height - 1 - y);
  const PlayState* session = PlayState::Current();
  for (int x = 0; x < f.width; ++x)
    for (int y = 0; y < f.height; ++y) {
      const int code = f.powerUps(x, y);
      // Without a session or its list of pieces nothing is made, but the last pass still rewrites
      // the grid.
      if (code <= 0 || !f.GetCell(x, y) || !session || !session->pieces) continue;
      // The first entry with this code wins; going on after a match could replace the piece just
      // made.
      for (const PieceEntry& entry : *session->pieces)
        if (entry.levelEditorID == code) {
          AddPowerup(x, y, entry.name);
          break;
        }
    }
  // From here on the grid mirrors the pieces; a code that made none leaves no trace.
  for (int x = 0; x < f.width; ++x)
    for (int y = 0; y < f.height; ++y) {
      Cell* cell = Cell::GetCell(x, y);
      Chip* c = cell ? cell->GetChip() : nullptr;
      f.powerUps(x, y) = c ? c->powerId : 0;
    }
}

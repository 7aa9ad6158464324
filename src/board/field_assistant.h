#pragma once
// The board builder and piece factory of the level in play, and the one place that
// forwards damage to jelly, wood and blockers by cell position. A selected level
// (Level::LoadLevel) is started here: the record in LevelProfile::main() becomes a board of
// cells made from the catalogue's templates.
#include <memory>
#include <string>
#include <vector>

#include "board/field.h"
#include "board/level_goal.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/world.h"

class BlockInterface;
class Chip;
class Jelly;
class Cell;

class FieldAssistant : public engine::Component {
 public:
  static inline engine::PerWorld<FieldAssistant*> main{nullptr};

  float cellOffset = 0.7f;  // world units between neighbouring cell centres
  std::unique_ptr<Field> field;

  // The size of main's board, 0 when there is none.
  static int width();
  static int height();
  // main's board, or null.
  static Field* CurrentField() { return main() ? main()->field.get() : nullptr; }
  // The live mirrors of what each cell owns; positions off main's board are ignored.
  static void MirrorChip(int x, int y, int id);
  static void MirrorPower(int x, int y, int powerId);
  // The blocker code of the cell as it stands (0: none), which the move search reads.
  static void MirrorBlock(int x, int y, int code);

  // Shows "Loading", builds the board of LevelProfile::main(), starts the session and shows
  // the board's pages.
  void StartLevel();
  // The whole board from LevelProfile::main(), in place of the current one.
  void CreateField();
  // Takes the current board off the scene at once (its objects go at the end of the frame).
  void RemoveField();
  // The steps of CreateField, in its order (Reshading and linking come between them).
  void GenerateCells();
  void GenerateBlocks();
  void GenerateBorder();
  void GenerateWood();
  void GenerateWeedGold();
  void GenerateJelly();
  void GenerateChips();
  void GeneratePowerups();

  // Pieces made for cell (x, y) at `position` and set into the cell; a cell that owns a
  // piece already sees the new one appear where the old one is. Null when the cell, the
  // template or its Chip is missing.
  Chip* GetNewSimpleChip(int x, int y, engine::Vec2 position, int id);
  // Of a random colour in play.
  Chip* GetNewSimpleChip(int x, int y, engine::Vec2 position);
  // A random colour among the level's chipCount, through this play's colour mask.
  static int ColourInPlay();
  Chip* GetSugarChip(int x, int y, engine::Vec2 position);
  Chip* GetNewStone(int x, int y, engine::Vec2 position);
  // The catalogue's special piece named `powerup` in colour `id`; null without an entry.
  Chip* GetNewBomb(int x, int y, const std::string& powerup, engine::Vec2 position, int id);
  // The special piece in place of the cell's chip; "" destroys the chip and makes nothing.
  Chip* AddPowerup(int x, int y, const std::string& powerup);
  // On a random plain chip at rest; nothing when there is none.
  void AddPowerup(const std::string& powerup);

  // The catalogue's template under the cell, as a child of it named objectName; null when
  // the catalogue has no such template.
  engine::Object* PutUnder(Cell& cell, const std::string& templateName, const std::string& objectName);
  // "Block_3x4": a board object's name by its cell.
  static std::string CellName(const std::string& prefix, int x, int y);

  BlockInterface* GetBlock(int x, int y) const;
  engine::Ref<Jelly> GetJelly(int x, int y) const;

  // Damage by position: messages to the underlay objects named after the cell, hits on the
  // blocker of the cell (and, with radius, on those of its four straight neighbours that
  // accept a hit from next door, and on stone chips there).
  static void JellyCrush(int x, int y);
  static void WoodCrush(int x, int y);
  static void BlockCrush(int x, int y, bool radius, bool force);
  // Gold spreading: when the cell of one listed chip (or one listed cell) has gold, every
  // listed cell without gold gets it. Removed chips and cells are skipped.
  static void WeedGoldGrow(const std::vector<engine::Ref<Chip>>& chips);
  static void WeedGoldGrow(const std::vector<engine::Ref<Cell>>& cells);
  // The spreading itself, which the gold's layer sets when it registers its types.
  static inline void (*spreadGold)(const std::vector<Cell*>& cells) = nullptr;  // set once, at registration, for every world

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine LevelStartRoutine();
  Chip* MakePiece(int x, int y, const std::string& templateName, const std::string& objectName, engine::Vec2 position);
  // An item from the catalogue at the cell's position, named and put under the cell.
  // The underlay step of one cell: made by the installed blocker steps.
  void MakeUnderlay(FieldTarget goal, int code, int x, int y);
};

#pragma once
// A cell of the board: its grid position, its neighbours in the eight directions (borders
// cut links), what lies in or under it, and its chip holder. Every cell of the current board
// is reachable by key through Cell::all().
#include <array>
#include <string>

#include "board/side.h"
#include "board/cell_map.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/world.h"

class BlockInterface;
class Chip;
class Jelly;
class ChipHolder;
class CellGravity;
class CellTeleport;
class WeedGold;
class WoodBlock;

class Cell : public engine::Component {
 public:
  bool gravity = true;  // chips may fall into and through this cell; written through SetGravity
  engine::Ref<Jelly> jelly;
  engine::Ref<WoodBlock> wood;
  engine::Ref<WeedGold> weedGold;
  engine::Ref<BlockInterface> block;
  int x = 0;
  int y = 0;
  // By Side value; Null always reads none. Filled by Initialize.
  std::array<engine::Ref<Cell>, 9> nearCell;
  // By Side value; only the four straight sides are ever marked.
  std::array<bool, 9> borderMask{};
  engine::Ref<ChipHolder> chipHolder;
  engine::Ref<CellGravity> cellGravity;
  engine::Ref<CellTeleport> cellTeleport;
  bool sugarDropCell = false;

  static inline engine::PerWorld<CellMap> all;
  static inline engine::PerWorld<engine::Ref<engine::Object>> folder;

  std::string key() const { return CellMap::Key(x, y); }
  // The neighbour in that direction, or null.
  Cell* operator[](Side side) const;

  static Cell* GetCell(int x, int y) {
    const engine::Ref<Cell>* on = all().OnGrid(x, y);
    return on ? on->get() : all().At(x, y);
  }
  // The cell whose object is named after the position one step towards `side`.
  static Cell* FindNearCell(int x, int y, Side side);
  // Links every cell in `all` to its neighbours, then the gravity back-links and teleports.
  static void Initialize();
  static std::string ObjectName(int x, int y) { return "Slot_" + std::to_string(x) + "x" + std::to_string(y); }

  // Opens or closes the cell to falling chips, and tells the board (see BoardChanges).
  void SetGravity(bool open);
  Chip* GetChip() const;
  void SetChip(Chip* c);
  // Lets go of the chip without telling it (its parentCell stays).
  void RemoveChip();
  void CrushChip();
  // Adds round(scoreC * s) to the session score and shows it in a bubble over the cell.
  void SetScore(float s);
  bool GetShadow() const;
  // Marks a border on that side and cuts the links it separates, both ways.
  void SetBorder(Side side);

  // Refs, so this header needs none of the blocker and underlay types.
  engine::Ref<BlockInterface> GetBlock() const { return block; }
  void SetBlock(engine::Ref<BlockInterface> b) { block = b; }
  engine::Ref<Jelly> GetJelly() const { return jelly; }
  void SetJelly(engine::Ref<Jelly> j) { jelly = j; }
  engine::Ref<WoodBlock> GetWood() const { return wood; }
  void SetWood(engine::Ref<WoodBlock> w) { wood = w; }
  engine::Ref<WeedGold> GetWeedGold() const { return weedGold; }
  void SetWeedGold(engine::Ref<WeedGold> w) { weedGold = w; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Cut(Side side);
};

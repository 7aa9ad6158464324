#pragma once
// A chest standing in a cell in place of a chip, the target of the Chest goal when it holds
// nothing. Each counted hit takes one level (padlock, light, bands); the hit on its last
// level opens it, and a chest that shows a chip colour leaves a chip of that colour behind.
#include <string>
#include <vector>

#include "board/block_interface.h"
#include "engine/animation.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/sprite.h"

class CellGravity;

class Chest : public BlockInterface {
 public:
  int eventCountBorn = 0;  // eventCount of its creation or last counted hit
  int level = 1;           // hits left; the board builder sets record code - 5
  engine::Ref<engine::Animation> anim;
  std::vector<engine::SpriteRef> sprites;      // sprites[level - 1] pictures a chest of that level
  std::vector<engine::SpriteRef> chipSprites;  // chipSprites[c - 1] pictures a chip of colour c - 1
  engine::Ref<engine::SpriteRenderer> sr;
  int chipId = 0;  // 0 holds nothing; c > 0 holds a plain chip of colour c - 1
  bool destroying = false;
  engine::Ref<CellGravity> gravity;  // its cell's driver, off while the chest stands

  static std::string ObjectName(int x, int y) { return "Chest" + std::to_string(x) + "x" + std::to_string(y); }
  // The effect of a hit that takes a chest of that level down one; none past level 4.
  static const char* LevelCrushEffect(int level);

  // Once `cell`, `level` and `chipId` are set: holds the cell still and shows the chest.
  void Initialize();
  // The badge of the chip it holds, after chipId has changed.
  void ShowChip();
  void BlockCrush(bool force) override;
  bool CanBeCrushedByNearCell() override { return true; }

  void OnDestroy() override;

 private:
  void ShowLevel();
  void Open();
};

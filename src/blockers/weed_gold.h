#pragma once
// Gold under a cell, the target of the Gold goal. It is never destroyed: it spreads over the
// cells of every match or blast that touches gold (FieldAssistant::WeedGoldGrow). Every gold
// object is listed in WeedGold::all().
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/world.h"

class Cell;

class WeedGold : public engine::Component {
 public:
  static inline engine::PerWorld<std::vector<engine::Ref<WeedGold>>> all;  // added on the first frame
  bool destroying = false;                               // carried, never set
  static inline engine::PerWorld<engine::Ref<WeedGold>> main;              // the first gold to run a frame

  // New gold from the template "WeedGold" under the cell, stored as its weedGold; null when
  // the catalogue cannot make one.
  static WeedGold* Create(Cell& cell);
  // When one of the cells has gold, every one of them without gold gets it
  // (FieldAssistant::WeedGoldGrow, through FieldAssistant::spreadGold).
  static void Spread(const std::vector<Cell*>& cells);
  static std::string ObjectName(int x, int y) { return "WeedGold_" + std::to_string(x) + "x" + std::to_string(y); }

  void Start() override;
  void OnDestroy() override;
};

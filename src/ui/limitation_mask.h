#pragma once
// Shows its children only for levels whose limit is one of visibleMask (the moves counter or
// the clock). Showing it in a level also drops the extra-move packs the player did not spend.
#include <vector>

#include "board/level_goal.h"
#include "engine/component.h"

class LimitationMask : public engine::Component {
 public:
  std::vector<Limitation> visibleMask;

  void Refresh();

  void OnEnable() override { Refresh(); }
};

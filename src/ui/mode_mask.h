#pragma once
// Shows its children only for levels whose goal is one of visibleMask (the colour counters
// only in colour levels, for example).
#include <vector>

#include "board/level_goal.h"
#include "engine/component.h"

class ModeMask : public engine::Component {
 public:
  std::vector<FieldTarget> visibleMask;

  // Whether the current level's goal is listed; false without a level.
  bool Shows() const;
  void Refresh();

  void OnEnable() override { Refresh(); }
};

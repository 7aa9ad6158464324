#pragma once
// The level's goal in the header: a picture and a live count for each thing the goal asks for
// (jelly left, crates left, each colour still to collect), a tick once one is done. Slots past
// the goal's parts are hidden; the ones shown are centred on the row.
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Object;
}

class GoalCounters : public engine::Component {
 public:
  // Each slot holds an image (the picture) and a text (the count) among its children.
  std::vector<engine::Ref<engine::Object>> slots;
  float updateDelay = 0.1f;  // seconds of real time between two looks at the board
  // The slots shown are this wide, side by side and centred on the row, narrower when they
  // would not fit it.
  float spacing = 150;

  void OnEnable() override;
  void Update() override;
  void Refresh();

 private:
  double lastTime_ = 0;
};

#pragma once
// A line on the offer and the loss page: what the goal still missed ("Still missing: 5 jelly
// and 2 crates"), read from the board while the page is up; the authored words stand while
// nothing is missing.
#include <string>

#include "engine/component.h"

class MissingGoalText : public engine::Component {
 public:
  std::string prefix = "Still missing: ";
  float updateDelay = 0.25f;  // seconds of real time between two looks at the board

  // The line for the level in play; empty without one or with nothing missing.
  static std::string Describe(const std::string& prefix);

  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
  double lastTime_ = 0;
  std::string authored_;
  bool authoredRead_ = false;
};

#pragma once
// The pre-level boosters at work on the board: each spends its item on its first frame
// and then places its pieces at the start and again each time a further share of the
// level's limit has been used up.
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

class PreLevelBooster : public engine::Component {
 public:
  // The share of the level's limit still left (the session's); 0 without a session.
  static float LimitShareLeft();

  void Start() override;

 protected:
  PreLevelBooster(std::string itemId, int total) : itemId_(std::move(itemId)), total_(total) {}
  // One batch of pieces.
  virtual engine::Routine Place() = 0;
  // Until the level has been in play with a still board for more than 0.3 s.
  static engine::Routine PlacementWait();

 private:
  engine::Routine Work();
  std::string itemId_;
  int total_;
};

class PreLevelBoosterBombs : public PreLevelBooster {
 public:
  PreLevelBoosterBombs() : PreLevelBooster("bombs", 4) {}

 protected:
  engine::Routine Place() override;
};

class PreLevelBoosterRainbow : public PreLevelBooster {
 public:
  PreLevelBoosterRainbow() : PreLevelBooster("rainbow", 4) {}

 protected:
  engine::Routine Place() override;
};

class PreLevelBoosterLadybird : public PreLevelBooster {
 public:
  PreLevelBoosterLadybird() : PreLevelBooster("ladybird", 10) {}
  static constexpr float kLaunchRadius = 6;

 protected:
  engine::Routine Place() override;
};

#pragma once
// The goal of the level in play and the watcher that notices it is met: each goal's test
// of the board, and the score a win needs (all three stars on a pure score level).
#include <functional>

#include "board/level_goal.h"
#include "engine/routine.h"

class LevelEnd;
class PlayState;

class GoalWatcher {
 public:
  // What a level asks for: a test that holds once its goal is met, and the score it
  // needs besides.
  struct Goal {
    std::function<bool()> test;
    int score = 0;
  };

  GoalWatcher(PlayState& state, LevelEnd& end) : state_(state), end_(end) {}

  // The goal of this kind, with what it needs prepared now (the colours to collect, the
  // sugar count, the number of cells to cover in gold).
  Goal GoalTest(FieldTarget target);
  // Watches the goal every 0.3 s until it is met or the limit has run out for good.
  engine::Routine TargetSession(Goal goal);

 private:
  // The goal is met: the flag the routines of the level end on, and the win recorded.
  void ReachTarget();

  PlayState& state_;
  LevelEnd& end_;
};

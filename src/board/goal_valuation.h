#pragma once
// What destroying chips is worth for the goal of the level in play. The board's match
// analysis, the move search and the pieces' aims compare by it; the goals and what counts
// for them are the session's to know, so the session installs the valuation.
#include <atomic>
#include <vector>

#include "engine/ref.h"

class Chip;

class GoalValuation {
 public:
  // 1 for the chip, and what the goal gains from it and from what it takes with it.
  virtual int ChipValue(Chip& chip) const = 0;
  // What taking these chips together is worth on top of each chip's own value.
  virtual int MatchBonus(const std::vector<engine::Ref<Chip>>& chips) const = 0;

  // Without one installed a chip is worth 1 and a match nothing more.
  static void Install(const GoalValuation* valuation) { installed_.store(valuation, std::memory_order_relaxed); }
  static const GoalValuation* Installed() { return installed_.load(std::memory_order_relaxed); }

 protected:
  ~GoalValuation() = default;

 private:
  // One for every world, installed at start and again by each session, always the same.
  static inline std::atomic<const GoalValuation*> installed_{nullptr};
};

// What taking these chips together is worth for the goal on top of each chip's own value:
// gold spreads over a match or blast that touches it.
inline int MatchGoalBonus(const std::vector<engine::Ref<Chip>>& chips) {
  const GoalValuation* valuation = GoalValuation::Installed();
  return valuation ? valuation->MatchBonus(chips) : 0;
}

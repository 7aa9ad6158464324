#pragma once
// What the four in-level boosters share: the wait for a still board, the item spent, the
// animation object shown on the target, and the end of the mode. A mode that is switched
// off halfway (its object deactivated) gives back what it held: the page-switch hold, the
// paused board, the swap input.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/world.h"

class BoosterButton;
class Cell;

class BoosterMode : public engine::Component {
 public:
  engine::Ref<BoosterButton> booster;

  // Some booster has chosen its target and is acting; its mode is not switched off then.
  static bool AnyCommitted() { return committedCount_() > 0; }

  void OnDisable() override;

 protected:
  // Until the level has been in play with a still board for more than `seconds`.
  static engine::Routine WaitStill(float seconds);
  // One of the item from the profile; never below zero.
  static void Spend(const std::string& itemId);
  static void ShowAnimation(engine::Object* anim, engine::Vec2 at, float rotation = 0);
  static bool AnimationPlaying(engine::Object* anim);
  static void Hide(engine::Object* anim);

  void Commit();
  void HoldPanels();
  void ReleasePanels();
  void PausePlay();
  void ResumePlay();
  // The mode is over: nothing selected, the animation hidden, "activeFx" off.
  void End(engine::Object* anim);

 private:
  void Uncommit();
  static inline engine::PerWorld<int> committedCount_{0};
  bool committed_ = false;
  bool holdsPanels_ = false;
  bool pausedPlay_ = false;
};

// A booster that takes the next tap on the board: the swap input is off while it waits.
class TapBooster : public BoosterMode {
 public:
  engine::Ref<Cell> target;  // the cell last tapped; kept until another tap

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  virtual engine::Routine Act() = 0;

 private:
  long startFrame_ = -1;
};

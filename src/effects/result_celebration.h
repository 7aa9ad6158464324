#pragma once
// The win on the result page, played out: the score counts up from nothing, the stars it
// earned pop in one at a time as the count passes each one's score (and no closer together
// than `starGap`), each with a chime a step higher ("StarPop1" … "StarPop3"), and
// a three-star win throws confetti ("Confetti"). Unearned stars stay as they are, dim. Looks
// only: while frames are not drawn (headless) the page just shows its final state.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "engine/ui_confetti.h"

class ResultCelebration : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> stars;  // first, second, third
  engine::Ref<engine::Text> score;                   // "Score N" while it counts
  engine::Ref<engine::Confetti> confetti;
  float firstStar = 0.45f;  // seconds after the page opens
  float starGap = 0.45f;    // between two stars
  float popTime = 0.35f;
  float countTime = 1.3f;   // of the score's count

  // How many stars the level's score earned.
  static int Earned();
  // A star's size at time t after its pop began: nothing, an overshoot, then whole.
  static float PopScale(float t, float popTime);
  // Seconds into the count at which the shown score reaches `share` (0..1) of the final one.
  float CountReaches(float share) const;
  bool playing() const { return playing_; }

  void OnEnable() override;
  void Update() override;

 private:
  void Finish();
  float age_ = 0;
  int earned_ = 0;
  int popped_ = 0;
  int finalScore_ = 0;
  std::vector<float> popAt_;  // seconds after the page opened, per earned star
  bool thrown_ = false;
  bool playing_ = false;
};

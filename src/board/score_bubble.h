#pragma once
// The points of one score operation floating up over the board, tinted like the chip that
// scored them; it removes itself when its clip has played.
#include <array>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui_graphic.h"
#include "engine/world.h"

class ScoreBubble : public engine::Component {
 public:
  engine::Ref<engine::Text> text;  // authored: the label
  engine::Ref<engine::Animation> animationc;
  int colorID = -1;
  int score = 0;

  static constexpr std::array<engine::Color, 6> colors{{{1, 0.3f, 0.3f, 1},
                                                        {0.3f, 1, 0.3f, 1},
                                                        {0.3f, 0.8f, 1, 1},
                                                        {1, 1, 0.3f, 1},
                                                        {1, 0.3f, 1, 1},
                                                        {1, 0.6f, 0.3f, 1}}};

  // Off in the headless players, which draw nothing: a bubble is only there to be seen.
  static inline engine::PerWorld<bool> shown{true};

  // A new "ScoreBubble" from the catalogue at the transform's position; null without one,
  // or while bubbles are not shown.
  static ScoreBubble* Bubbling(int score, const engine::Transform& trans, int id);
  static ScoreBubble* Bubbling(int score, const engine::Transform& trans);

  // The label shows score in its colour.
  void ShowScore();

  void Awake() override;
  void Start() override;
  void Update() override;
};

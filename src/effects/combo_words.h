#pragma once
// Words over the board for a good run: from the third wave of matches in a row ("Nice!",
// "Great!", … each one bigger), and for every special piece a match makes ("Line bomb!"),
// each with a chime a step higher along the chain ("Combo1" … "Combo6"). A wave is a pass
// of matches at least `waveGap` after the one before; the chain ends once the board has been
// still for a moment. Looks only, and nothing at all while frames are not drawn.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/resources.h"

class ComboWords : public engine::Component {
 public:
  engine::TemplateRef word;  // a world canvas: a Text below it and an Animation that pops it
  std::vector<std::string> chainWords{"Nice!", "Great!", "Super!", "Amazing!", "Unstoppable!"};
  float waveGap = 0.15f;  // seconds

  static constexpr int kFirstWordWave = 3;
  static constexpr int kChimes = 6;

  int chain() const { return chain_; }
  // The word a match's new piece is shown with; empty for a kind that has none.
  static std::string PieceWord(int powerId);
  // How much bigger the word of this wave is than the first.
  static float Growth(int chain);

  void Awake() override;
  void Update() override;

 private:
  void Wave(engine::Vec2 at);
  void Show(const std::string& text, engine::Vec2 at, engine::Color colour);
  int chain_ = 0;
  double lastWave_ = -1;
  float still_ = 0;
  std::vector<engine::Ref<engine::Object>> shown_;
};

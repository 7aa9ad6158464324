#pragma once
// Short-lived pictures that grow, turn and fade over their life, all drawn by one renderer:
// flashes, rings and beams that need no object of their own. Unscaled time drives them, so
// they finish also while the game is paused.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/world_renderer.h"

namespace engine {

enum class Ease { Linear, Out, OutBack };

float Eased(Ease ease, float t);  // t in 0..1

class TweenSprites : public WorldRenderer {
 public:
  struct Tween {
    std::string sprite;  // none draws a plain rect
    Vec2 position;       // world
    Vec2 travel;         // world units it moves over its life, eased like its size
    Vec2 startSize, endSize{1, 1};  // world units
    float rotation = 0;             // degrees
    Color startColor, endColor{1, 1, 1, 0};
    float life = 0.3f;   // seconds
    float delay = 0;     // seconds before it shows
    Ease ease = Ease::Out;  // of the size; the colour goes linearly
    // Looks a second: a slow pulse shown at, say, 15 changes a second looks the same as at
    // every frame and costs the window a quarter of the redraws. 0: a new look every frame.
    float lookRate = 0;
    float age = 0;
  };

  void Add(const Tween& tween) { tweens_.push_back(tween); }
  void Clear() { tweens_.clear(); }
  int count() const { return static_cast<int>(tweens_.size()); }
  const std::vector<Tween>& tweens() const { return tweens_; }

  void Update() override;
  void Draw(const WorldView& view, std::vector<DrawItem>& out) const override;

 private:
  std::vector<Tween> tweens_;
};

}  // namespace engine

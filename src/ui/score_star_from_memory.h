#pragma once
// The star count of a level from the profile's best score, as a picture of one, two or
// three stars, on an interface image or a scene sprite (map buttons).
#include <cstdint>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/ui_graphic.h"

class ScoreStarFromMemory : public engine::Component {
 public:
  engine::Ref<engine::Image> image;               // either may be missing
  engine::Ref<engine::SpriteRenderer> srenderer;
  engine::SpriteRef oneStar;
  engine::SpriteRef twoStar;
  engine::SpriteRef threeStar;
  int32_t level = 0;

  // Thresholds the best score is strictly above; 0 for a level that is not registered.
  static int HowManyStars(int level);
  int HowManyStars() const { return HowManyStars(level); }
  void Refresh();

  void Awake() override;
  void OnEnable() override { Refresh(); }
};

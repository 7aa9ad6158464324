#pragma once
// The free-booster popup: one random booster ("spoon", "finger" or "shaker") for watching a
// rewarded video, at most once every fifteen minutes.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/ui.h"

class FreeBoosterUI : public engine::Component {
 public:
  static constexpr const char* kDisabledSprite = "purple_bt_disable";

  engine::Ref<engine::Image> boosterImg;
  engine::Ref<engine::Image> boosterEffectImg;
  engine::Ref<engine::Button> claimBtn;
  engine::Ref<engine::Text> claimLabel;  // the claim button's words, or the wait while waiting
  std::vector<engine::SpriteRef> boosterSprites;  // spoon, finger, shaker
  std::string item;                               // the booster on offer

  // Shows the video when one is loaded; the booster comes with its reward.
  void Claim();
  // The reward: the booster, and the next one in fifteen minutes.
  void Grant();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void SetButtonSprite(const engine::SpriteRef& sprite);
  void ShowEffect(bool visible);
  engine::SpriteRef buttonSprite_;  // the claim button's own picture
  std::string claimText_;           // and its own words
};

#pragma once
// A level on the map: its number, the stars earned so far, a marker on the player's
// current level and a locked look for levels not reached yet. The map sends it "OnClick"
// when the player taps it; an open level then starts.
#include <string>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/ui_graphic.h"
#include "ui/score_star_from_memory.h"

class LevelButton : public engine::Component {
 public:
  int level = 0;  // set by the map page before Initialize
  engine::Ref<ScoreStarFromMemory> stars;
  engine::Ref<engine::Text> levelNumber, levelNumberShadow, levelNumberShadow2;
  engine::Ref<engine::SpriteRenderer> background;
  engine::SpriteRef lockedSprite, sprite;
  engine::Ref<engine::Object> targetObj;  // the current-level marker
  engine::Ref<engine::Animation> anim;    // the idle animation, taken when created

  // The profile's level reached; 1 before the profile is read.
  static int CurrentLevel();

  void Initialize();
  bool IsLocked() const { return CurrentLevel() < level; }
  void Lock();
  void Unlock();
  void OnClick();

  const engine::MessageTable* Messages() const override;
  void Awake() override;

 private:
  void ShowDetails(bool visible);
};

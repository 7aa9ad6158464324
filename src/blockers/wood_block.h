#pragma once
// Wood under a chip, the target of the Wood goal: one or more levels, at most one lost
// per board event, never spreading. Its picture shows the levels left.
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/sprite.h"

class WoodBlock : public engine::Component {
 public:
  int level = 1;                          // layers left; the board builder sets the record's code
  std::vector<engine::SpriteRef> sprites;  // sprites[level - 1] pictures wood of that level
  engine::Ref<engine::SpriteRenderer> sr;
  bool destroying = false;
  engine::Ref<engine::Animation> anim;
  std::string crushEffect;  // effect template made on every counted hit
  int eventCountBorn = 0;    // eventCount of the last counted hit

  // One hit; reached through the message "WoodCrush".
  void WoodCrush();
  static std::string ObjectName(int x, int y) { return "Wood_Block_" + std::to_string(x) + "x" + std::to_string(y); }

  void Start() override;
  const engine::MessageTable* Messages() const override;

 private:
  void ShowLevel();
  void CrushEffect();
  engine::Routine DestroyingRoutine();
};

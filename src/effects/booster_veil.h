#pragma once
// While an in-level booster waits for its target, the board dims and a caption with the
// booster's picture says what to tap. The veil catches no pointer: the tap goes through to
// the board. Nothing of it while frames are not drawn.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/ui.h"

class BoosterVeil : public engine::Component {
 public:
  struct Hint {
    engine::Ref<engine::Object> armed;  // the booster's mode object, active while it waits
    std::string text;
    engine::SpriteRef icon;
  };
  std::vector<Hint> hints;
  engine::Ref<engine::Object> veil;  // the dimming and the caption, shown while armed
  engine::Ref<engine::Text> caption;
  engine::Ref<engine::Image> icon;

  // The hint of the booster waiting now, or null.
  const Hint* Armed() const;

  void Start() override;
  void Update() override;

 private:
  const Hint* shown_ = nullptr;
};

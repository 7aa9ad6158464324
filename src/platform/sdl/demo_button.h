#pragma once
// The demo scene's one piece of behaviour: its button plays the button's sound and bounces
// a chip again, so a click shows that input, UI, audio and animation are wired up.
#include "engine/animation.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace platform {

class DemoButton : public engine::Component {
 public:
  engine::Ref<engine::Animation> bounce;

  void Start() override;

 private:
  void OnClick();
};

void RegisterDemo();

}  // namespace platform

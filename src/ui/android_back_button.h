#pragma once
// Lets the platform back key (Escape on desktop) press the button on this object. Every
// active one reacts, except on a page left showing under the current one, so the interface
// keeps at most one of them on its current page.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class AndroidBackButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;

  void Awake() override;
  void Update() override;
};

#pragma once
// Lets the platform back key (Escape on desktop) press the button on this object. Only the
// top of the current page answers it (the page's last panel still up: the offer over the
// board, the board once its level banner has gone), and one press is one button's: a page
// that the press brings up does not take the same press.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class AndroidBackButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;

  void Awake() override;
  void Update() override;
};

#pragma once
// Lets the platform back key (Escape on desktop) press the button on this object. Only the
// top of the current page answers it (the page's last panel still up: the offer over the
// board, the board once its level banner has gone), and one press is one button's: a page
// that the press brings up does not take the same press. A `modal` button (on a card over
// every page) answers it while it is up, and the pages' buttons then leave the key alone, as
// they do under a full-screen ad, which answers it itself.
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class AndroidBackButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  bool modal = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool AnyModalUp();
  static inline std::vector<const AndroidBackButton*> modals_;
};

#pragma once
// The session's own page changes (the board again after the offer, the loss). A page asked
// for while a panel animates would be dropped, and the player left on the wrong page.
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

class SessionPages {
 public:
  // The routines waiting for a still interface are the owner's.
  explicit SessionPages(engine::Component& owner) : owner_(owner) {}

  // Shows the page now, or once no panel animates; a later change of page cancels it.
  void ShowPageWhenStill(const std::string& page);

 private:
  static engine::Routine ShowPageRoutine(std::string page, std::string from);

  engine::Component& owner_;
};

#pragma once
// Shows one item count as text. For now only the shared refresh notification, which the
// profile raises when it replaces every count at once.
#include "engine/component.h"
#include "engine/messages.h"

class ItemCounter : public engine::Component {
 public:
  // Every counter refreshes its label when this is raised.
  static inline engine::Notification<> refresh;
};

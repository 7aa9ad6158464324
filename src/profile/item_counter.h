#pragma once
// Shows one item count as text, kept current at each fixed step and whenever the shared
// refresh notification is raised (after a purchase, a gift, a cleared profile).
#include <string>

#include "engine/component.h"
#include "engine/messages.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "engine/world.h"

class ItemCounter : public engine::Component {
 public:
  // Every counter, purchaser and mask refreshes when this is raised.
  static inline engine::PerWorld<engine::Notification<>> refresh;

  engine::Ref<engine::Text> label;  // the text on this object, found when created
  std::string itemID;

  // The count of itemID as the player holds it, without asking for a profile write (a
  // counter reads it fifty times a second). 0 without a loaded profile.
  static int Count(const std::string& itemID);

  void Refresh();
  static void RefreshAll() { refresh().Invoke(); }

  void Awake() override;
  void OnEnable() override { Refresh(); }
  void FixedUpdate() override;
};

#pragma once
// The button of one in-level booster. Its child "activeFx" is the booster's mode: the
// booster component sits below it, so switching the child on starts the mode and off ends
// it. With none of the item left the button opens that item's shop page instead.
#include <string>
#include <vector>

#include "board/level_goal.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "profile/store_assistant.h"
#include "engine/world.h"

class BoosterButton : public engine::Component {
 public:
  // The item whose store entry the interface presents; the pre-level buttons set it, the
  // in-level boosters clear it when they are done.
  static inline engine::PerWorld<std::string> boosterSelectedId;
  // The store's entry of the booster selected, or null.
  static const StoreAssistant::ItemInfo* SelectedItem();

  std::string boosterItemId;
  std::vector<Limitation> limitationMask;          // the level limits it is offered on
  std::vector<engine::Ref<engine::Object>> fxOther;  // the other buttons' "activeFx"

  // "BoosterShop2" for the spoon, "BoosterShop1" for the finger, "BoosterShop3" otherwise.
  static const char* ShopPage(const std::string& itemId);

  engine::Object* ActiveFx() const;
  void OnClick();

  void Awake() override;

 private:
  engine::Routine OpenShop();
};

// Shows the buttons of the boosters offered on the level's kind of limit.
class BoosterList : public engine::Component {
 public:
  struct LimitationPair {
    Limitation limitation;
    engine::Ref<BoosterButton> button;
  };
  std::vector<LimitationPair> limitationPairs;

  void Initialize();
  void Refresh();

  void Awake() override { Initialize(); }
  void OnEnable() override { Refresh(); }
};

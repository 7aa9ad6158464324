/*
 * Toggles an item in the shared bag and, when a board is built, turns the bag's contents into
 * booster objects. SetEquipped keeps the flag, the two pictures and the bag in step. OnEnable
 * reads the bag back, because a booster's Start may have taken the item out since.
 */
#include "boosters/pre_level_booster_button.h"

#include <algorithm>

#include "boosters/booster_button.h"
#include "profile/item_counter.h"
#include "profile/item_mask.h"
#include "services/content_assistant.h"
#include "services/ui_assistant.h"

const char* PreLevelBoosterButton::TemplateOf(const std::string& itemId) {
  if (itemId == "bombs") return "PreLevelBoosterBombs";
  if (itemId == "rainbow") return "PreLevelBoosterRainbow";
  if (itemId == "ladybird") return "PreLevelBoosterLadybird";
  return "";
}

void PreLevelBoosterButton::Awake() {
  for (ItemCounter* counter : object().GetAllInChildren<ItemCounter>(true)) counter->itemID = boosterItemId;
  for (ItemMask* mask : object().GetAllInChildren<ItemMask>()) mask->itemID = boosterItemId;
  if (!button) button = Get<engine::Button>();
  if (button) button->onClick.Add(*this, [this] { OnClick(); });
  equipped_ = true;  // so that the line below shows the unequipped state
  // This also erases the id from the bag, so a button that has just woken starts unequipped.
  SetEquipped(false);
}

void PreLevelBoosterButton::OnEnable() { SetEquipped(std::ranges::find(bag(), boosterItemId) != bag().end()); }

void PreLevelBoosterButton::SetEquipped(bool value) {
  if (value == equipped_) return;
  equipped_ = value;
  Show();
  // Looked up for both cases, so an id is not added twice: OnEnable gets here with the id already
  // in the bag.
  auto it = std::ranges::find(bag(), boosterItemId);
  if (value && it == bag().end()) bag().push_back(boosterItemId);
  if (!value && it != bag().end()) bag().erase(it);
}

void PreLevelBoosterButton::Show() {
  if (engine::Object* o = selected.get()) o->SetActive(equipped_);
  if (engine::Object* o = unselected.get()) o->SetActive(!equipped_);
}

void PreLevelBoosterButton::OnClick() {
  if (ItemCounter::Count(boosterItemId) > 0) {
    SetEquipped(!equipped_);
    return;
  }
  // With none owned the toggle stays as it is, and the store opens with this item selected.
  BoosterButton::boosterSelectedId() = boosterItemId;
  if (UIAssistant::main()) UIAssistant::main()->ShowPage("Store");
}

void PreLevelBoosterButton::Generate(engine::Object* parent) {
  if (!ContentAssistant::main()) return;
  const std::vector<std::string> items = bag();  // each booster leaves the bag on its first frame
  for (const std::string& id : items) {
    const char* name = TemplateOf(id);
    // An item without a template gives an empty string rather than null, so its first character is
    // tested.
    if (!*name) continue;
    if (engine::Object* o = ContentAssistant::main()->GetItem(name)) o->transform.SetParent(parent);
  }
}

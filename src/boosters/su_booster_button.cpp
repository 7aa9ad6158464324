/*
 * Keeps the toggle buttons for boosters in step with the shared bag of equipped item ids, and
 * later turns that bag into booster objects. A click equips or unequips an item the player owns;
 * with a count of zero it opens the store page instead. Buttons change the bag through SetEquiped,
 * so the flag, the two pictures and the bag move together.
 */
#include "boosters/su_booster_button.h"

#include <algorithm>

#include "boosters/booster_button.h"
#include "profile/item_counter.h"
#include "profile/item_mask.h"
#include "ui/content_assistant.h"
#include "ui/ui_assistant.h"

const char* SUBoosterButton::TemplateOf(const std::string& itemId) {
  if (itemId == "bombs") return "SUBoosterBombs";
  if (itemId == "rainbow") return "SUBoosterRainbow";
  if (itemId == "ladybird") return "SUBoosterLadybird";
  return "";
}

void SUBoosterButton::Awake() {
  for (ItemCounter* counter : object().GetAllInChildren<ItemCounter>(true)) counter->itemID = boosterItemId;
  for (ItemMask* mask : object().GetAllInChildren<ItemMask>()) mask->itemID = boosterItemId;
  if (!button) button = Get<engine::Button>();
  if (button) button->onClick.Add(*this, [this] { OnClick(); });
  equiped_ = true;  // so that the line below shows the unequipped state
  // This also takes the id out of the bag, so a newly awakened button starts unequipped even if
  // the item was equipped before.
  SetEquiped(false);
}

void SUBoosterButton::OnEnable() { SetEquiped(std::ranges::find(bag, boosterItemId) != bag.end()); }

void SUBoosterButton::SetEquiped(bool value) {
  if (value == equiped_) return;
  equiped_ = value;
  Show();
  auto it = std::ranges::find(bag, boosterItemId);
  // OnEnable can pass true for an id already in the bag; the check keeps it from being added
  // twice.
  if (value && it == bag.end()) bag.push_back(boosterItemId);
  if (!value && it != bag.end()) bag.erase(it);
}

void SUBoosterButton::Show() {
  if (engine::Object* o = selected.get()) o->SetActive(equiped_);
  if (engine::Object* o = unselected.get()) o->SetActive(!equiped_);
}

void SUBoosterButton::OnClick() {
  if (ItemCounter::Count(boosterItemId) > 0) {
    SetEquiped(!equiped_);
    return;
  }
  BoosterButton::boosterSelectedId = boosterItemId;
  if (UIAssistant::main) UIAssistant::main->ShowPage("Store");
}

void SUBoosterButton::Generate(engine::Object* parent) {
  if (!ContentAssistant::main) return;
  const std::vector<std::string> items = bag;  // each booster leaves the bag on its first frame
  for (const std::string& id : items) {
    const char* name = TemplateOf(id);
    // An id without a template gives an empty string, whose first character is the terminator.
    if (!*name) continue;
    if (engine::Object* o = ContentAssistant::main->GetItem(name)) o->transform.SetParent(parent);
  }
}

/*
 * Handles taps on a booster button and picks which buttons a level shows. A tap ends the other
 * boosters' modes, then opens the shop if the item has run out, or else toggles this booster's own
 * mode while the board is still. The list pairs limitations with buttons on waking and reads those
 * pairs on each enable.
 */
#include "boosters/booster_button.h"

#include "board/level_profile.h"
#include "board/play_state.h"
#include "boosters/booster_mode.h"
#include "engine/ui.h"
#include "profile/item_counter.h"
#include "profile/item_mask.h"
#include "services/panel.h"
#include "services/ui_assistant.h"

const char* BoosterButton::ShopPage(const std::string& itemId) {
  if (itemId == "spoon") return "BoosterShop2";
  if (itemId == "finger") return "BoosterShop1";
  return "BoosterShop3";
}

void BoosterButton::Awake() {
  for (ItemCounter* counter : object().GetAllInChildren<ItemCounter>(true)) {
    counter->itemID = boosterItemId;
    counter->Refresh();
  }
  for (ItemMask* mask : object().GetAllInChildren<ItemMask>(true)) {
    mask->itemID = boosterItemId;
    mask->Refresh();
  }
  if (auto* button = Get<engine::Button>()) button->onClick.Add(*this, [this] { OnClick(); });
}

engine::Object* BoosterButton::ActiveFx() const { return transform().Find("activeFx"); }

void BoosterButton::OnClick() {
  // A booster that has chosen its target finishes first: ending it halfway would waste
  // the item or leave the board paused.
  if (BoosterMode::AnyCommitted()) return;
  for (const auto& other : fxOther)
    if (engine::Object* fx = other.get()) fx->SetActive(false);
  // Tested before the stillness check, so the shop can open even while chips are moving.
  if (ItemCounter::Count(boosterItemId) <= 0) {
    StartRoutine(OpenShop());
    return;
  }
  if (!PlayState::Current() || !PlayState::Current()->CanIWait()) return;
  // Toggling means a second tap on the same button ends the mode it started.
  if (engine::Object* fx = ActiveFx()) fx->SetActive(!fx->activeSelf());
}

// Back to the board's own page first (the goal panel may still be up), then the shop over
// it once the page switch has played out.
engine::Routine BoosterButton::OpenShop() {
  UIAssistant* ui = UIAssistant::main();
  if (!ui) co_return;
  if (ui->currentPage != "Field") {
    ui->ShowPage("Field");
    while (Panel::uiAnimation() > 0) co_await engine::NextFrame{};
  }
  // Fetched again because the assistant may have gone during the wait.
  if (UIAssistant::main()) UIAssistant::main()->ShowPage(ShopPage(boosterItemId));
}

void BoosterList::Initialize() {
  // Cleared first so that a repeated call does not double the pairs.
  limitationPairs.clear();
  for (engine::Object* child : transform().children())
    if (auto* button = child->Get<BoosterButton>())
      for (Limitation limitation : button->limitationMask) limitationPairs.push_back({limitation, button});
}

void BoosterList::Refresh() {
  const LevelProfile* level = LevelProfile::main();
  if (!level) return;
  // All are hidden before any is shown: a button with two limitations has two pairs, and hiding
  // per pair could undo the one that matched.
  for (engine::Object* child : transform().children()) child->SetActive(false);
  for (const LimitationPair& pair : limitationPairs)
    if (pair.limitation == level->limitation && pair.button) pair.button->object().SetActive(true);
}

const StoreAssistant::ItemInfo* BoosterButton::SelectedItem() {
  return StoreAssistant::main() ? StoreAssistant::main()->GetItemByID(boosterSelectedId()) : nullptr;
}

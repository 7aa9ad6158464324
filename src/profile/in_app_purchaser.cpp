/*
 * Links an offer's button and label to StoreAssistant: a press hands the offer over for purchase,
 * and a refresh copies in the store's price text.
 */
#include "profile/in_app_purchaser.h"

#include "engine/log.h"
#include "engine/object.h"
#include "profile/store_assistant.h"

void InAppPurchaser::Start() {
  if (!purchaseButton) purchaseButton = Get<engine::Button>();
  if (purchaseButton) purchaseButton->onClick.Add(*this, [this] { Purchase(); });
}

void InAppPurchaser::Refresh() {
  engine::Text* label = price.get();
  if (!label) return;
  // Cleared before the lookups, so a missing store or an unlisted sku leaves no stale price
  // behind.
  label->text.clear();
  if (!StoreAssistant::main()) return;
  const auto& prices = StoreAssistant::main()->marketItemPrices;
  if (auto it = prices.find(sku); it != prices.end()) label->text = it->second;
}

void InAppPurchaser::Purchase() {
  if (!StoreAssistant::main()) {
    engine::Log::Warning("Store: no store in the scene; \"" + sku + "\" not bought");
    return;
  }
  StoreAssistant::main()->PurchaseIAP(sku, goodId, goodCount);
}

/*
 * Fills the label with the price that the store assistant holds for this sku and, on a click,
 * passes the sku and its goods to that assistant; both paths cope with a scene that has no
 * assistant.
 */
#include "profile/kalvo_store_purchaser_iap.h"

#include "engine/log.h"
#include "engine/object.h"
#include "profile/kalvo_store_assistant.h"

void KalvoStorePurchaserIAP::Start() {
  if (!purchaseButton) purchaseButton = Get<engine::Button>();
  if (purchaseButton) purchaseButton->onClick.Add(*this, [this] { Purchase(); });
}

void KalvoStorePurchaserIAP::Refresh() {
  engine::Text* label = price.get();
  if (!label) return;
  // Set before the lookup, so a missing store or an unlisted sku leaves this text standing.
  label->text = "N/A";
  if (!KalvoStoreAssistant::main) return;
  const auto& prices = KalvoStoreAssistant::main->marketItemPrices;
  if (auto it = prices.find(sku); it != prices.end()) label->text = it->second;
}

void KalvoStorePurchaserIAP::Purchase() {
  if (!KalvoStoreAssistant::main) {
    engine::Log::Line("Store: no store in the scene; \"" + sku + "\" not bought");
    return;
  }
  KalvoStoreAssistant::main->PurchaseIAP(sku, goodId, goodCount);
}

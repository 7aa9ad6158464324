/*
 * Passes a press on the purchase button to the scene's store, along with the price, good and count
 * set on this component.
 */
#include "profile/kalvo_store_purchaser.h"

#include "engine/log.h"
#include "engine/object.h"
#include "profile/kalvo_store_assistant.h"

void KalvoStorePurchaser::Start() {
  // Without an assigned button, the one on this object is used.
  if (!purchaseButton) purchaseButton = Get<engine::Button>();
  if (purchaseButton) purchaseButton->onClick.Add(*this, [this] { Purchase(); });
}

void KalvoStorePurchaser::Purchase() {
  if (!KalvoStoreAssistant::main) {
    engine::Log::Line("Store: no store in the scene; \"" + goodId + "\" not bought");
    return;
  }
  KalvoStoreAssistant::main->Purchase(seedsCount, goodId, goodCount);
}

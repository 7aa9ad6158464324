/*
 * Hooks a buy button at Start so that a press hands the offer's current fields to the scene's
 * store, whose bought-or-not answer is not used.
 */
#include "profile/store_purchaser.h"

#include "engine/log.h"
#include "engine/object.h"
#include "profile/store_assistant.h"

void StorePurchaser::Start() {
  if (!purchaseButton) purchaseButton = Get<engine::Button>();
  if (purchaseButton) purchaseButton->onClick.Add(*this, [this] { Purchase(); });
}

void StorePurchaser::Purchase() {
  if (!StoreAssistant::main()) {
    engine::Log::Warning("Store: no store in the scene; \"" + goodId + "\" not bought");
    return;
  }
  StoreAssistant::main()->Purchase(seedsCount, goodId, goodCount);
}

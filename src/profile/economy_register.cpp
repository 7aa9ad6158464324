/*
 * Describes the economy components to the engine by name, tying each field name to a member so
 * that templates and scenes can set it. The engine's own runtime registration runs first, and the
 * records and the enum come before the components whose fields use them. Members left out here are
 * filled in by the components while they run. Authored data has to spell these names exactly, so
 * renaming one here means changing the data as well.
 */
#include "profile/economy_register.h"

#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "profile/daily_gift_ui.h"
#include "profile/daily_time_counter.h"
#include "profile/free_booster_counter.h"
#include "profile/free_booster_ui.h"
#include "profile/item_counter.h"
#include "profile/item_mask.h"
#include "profile/kalvo_store_assistant.h"
#include "profile/kalvo_store_purchaser.h"
#include "profile/kalvo_store_purchaser_iap.h"

using engine::ComponentType;

void RegisterEconomy() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a repeated call returns at once and nothing is registered
  // twice.
  done = true;
  engine::RegisterRuntime();

  // The element types of the items and iaps lists, described ahead of the store component that
  // holds them.
  engine::RegisterRecord<KalvoStoreAssistant::ItemInfo>()
      .Field("name", &KalvoStoreAssistant::ItemInfo::name)
      .Field("id", &KalvoStoreAssistant::ItemInfo::id)
      .Field("description", &KalvoStoreAssistant::ItemInfo::description);
  engine::RegisterRecord<KalvoStoreAssistant::IAP>()
      .Field("id", &KalvoStoreAssistant::IAP::id)
      .Field("sku", &KalvoStoreAssistant::IAP::sku);
  // marketItemPrices is not a field here, so authored data cannot set it.
  ComponentType::Register<KalvoStoreAssistant>("KalvoStoreAssistant")
      .Field("items", &KalvoStoreAssistant::items)
      .Field("iaps", &KalvoStoreAssistant::iaps);
  ComponentType::Register<KalvoStorePurchaser>("KalvoStorePurchaser")
      .Field("purchaseButton", &KalvoStorePurchaser::purchaseButton)
      .Field("seedsCount", &KalvoStorePurchaser::seedsCount)
      .Field("goodId", &KalvoStorePurchaser::goodId)
      .Field("goodCount", &KalvoStorePurchaser::goodCount);
  ComponentType::Register<KalvoStorePurchaserIAP>("KalvoStorePurchaserIAP")
      .Field("price", &KalvoStorePurchaserIAP::price)
      .Field("purchaseButton", &KalvoStorePurchaserIAP::purchaseButton)
      .Field("sku", &KalvoStorePurchaserIAP::sku)
      .Field("goodId", &KalvoStorePurchaserIAP::goodId)
      .Field("goodCount", &KalvoStorePurchaserIAP::goodCount);
  // The label is left out because Awake finds it on the counter's own object.
  ComponentType::Register<ItemCounter>("ItemCounter").Field("itemID", &ItemCounter::itemID);
  // Lets mustBe be written as a name. A new operator needs an entry here as well as a case in
  // Compare, which otherwise answers false for it.
  engine::RegisterEnum<ComparisonOperator>({{"Less", ComparisonOperator::Less},
                                            {"Greater", ComparisonOperator::Greater},
                                            {"Equal", ComparisonOperator::Equal},
                                            {"EqualLess", ComparisonOperator::EqualLess},
                                            {"EqualGreater", ComparisonOperator::EqualGreater}});
  ComponentType::Register<ItemMask>("ItemMask")
      .Field("itemID", &ItemMask::itemID)
      .Field("mustBe", &ItemMask::mustBe)
      .Field("value", &ItemMask::value);
  // dailyGift and hasClaim are left out, since OnEnable and Check set them from the stored ladder
  // and the timer.
  ComponentType::Register<DailyGiftUI>("DailyGiftUI")
      .Field("content", &DailyGiftUI::content)
      .Field("claimBtn", &DailyGiftUI::claimBtn);
  ComponentType::Register<DailyTimeCounter>("DailyTimeCounter").Field("timeTxt", &DailyTimeCounter::timeTxt);
  // The order of boosterSprites matters: the position of a picture in the list also picks the
  // booster, with 0 for spoon, 1 for finger and 2 for shaker.
  ComponentType::Register<FreeBoosterUI>("FreeBoosterUI")
      .Field("boosterImg", &FreeBoosterUI::boosterImg)
      .Field("boosterEffectImg", &FreeBoosterUI::boosterEffectImg)
      .Field("claimBtn", &FreeBoosterUI::claimBtn)
      .Field("boosterSprites", &FreeBoosterUI::boosterSprites);
  ComponentType::Register<FreeBoosterCounter>("FreeBoosterCounter").Field("timeTxt", &FreeBoosterCounter::timeTxt);
}

/*
 * Describes the economy's components, and the record and enum types they use, to the component
 * registry. Each entry pairs a quoted name, used by templates and scenes, with a C++ type or
 * member. Former names follow the registration of the type they belong to. A static flag makes the
 * whole list run once per process.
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
#include "profile/store_assistant.h"
#include "profile/store_purchaser.h"
#include "profile/in_app_purchaser.h"

using engine::ComponentType;

void RegisterEconomy() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made from within it would return at once instead of
  // registering twice.
  done = true;
  engine::RegisterRuntime();

  // The two record types nested in StoreAssistant are described before the component itself.
  engine::RegisterRecord<StoreAssistant::ItemInfo>()
      .Field("name", &StoreAssistant::ItemInfo::name)
      .Field("id", &StoreAssistant::ItemInfo::id)
      .Field("description", &StoreAssistant::ItemInfo::description);
  engine::RegisterRecord<StoreAssistant::IAP>()
      .Field("id", &StoreAssistant::IAP::id)
      .Field("sku", &StoreAssistant::IAP::sku);
  ComponentType::Register<StoreAssistant>("StoreAssistant")
      .Field("items", &StoreAssistant::items)
      .Field("iaps", &StoreAssistant::iaps);
  // Data that still carries the former name resolves to the same component; without this line such
  // objects would not find their type.
  ComponentType::AddFormerName<StoreAssistant>("KalvoStoreAssistant");
  ComponentType::Register<StorePurchaser>("StorePurchaser")
      .Field("purchaseButton", &StorePurchaser::purchaseButton)
      .Field("seedsCount", &StorePurchaser::seedsCount)
      .Field("goodId", &StorePurchaser::goodId)
      .Field("goodCount", &StorePurchaser::goodCount);
  ComponentType::AddFormerName<StorePurchaser>("KalvoStorePurchaser");
  ComponentType::Register<InAppPurchaser>("InAppPurchaser")
      .Field("price", &InAppPurchaser::price)
      .Field("purchaseButton", &InAppPurchaser::purchaseButton)
      .Field("sku", &InAppPurchaser::sku)
      .Field("goodId", &InAppPurchaser::goodId)
      .Field("goodCount", &InAppPurchaser::goodCount);
  // Here the former name differs in more than its prefix, so it cannot be worked out from the new
  // one.
  ComponentType::AddFormerName<InAppPurchaser>("KalvoStorePurchaserIAP");
  ComponentType::Register<ItemCounter>("ItemCounter").Field("itemID", &ItemCounter::itemID);
  // Lets data name a comparison by word, so the order of the C++ enumerators can change without
  // changing its meaning.
  engine::RegisterEnum<ComparisonOperator>({{"Less", ComparisonOperator::Less},
                                            {"Greater", ComparisonOperator::Greater},
                                            {"Equal", ComparisonOperator::Equal},
                                            {"EqualLess", ComparisonOperator::EqualLess},
                                            {"EqualGreater", ComparisonOperator::EqualGreater}});
  ComponentType::Register<ItemMask>("ItemMask")
      .Field("itemID", &ItemMask::itemID)
      .Field("mustBe", &ItemMask::mustBe)
      .Field("value", &ItemMask::value);
  // dailyGift and hasClaim are left out because they are run-time state: OnEnable loads the first
  // and Check works out the second.
  ComponentType::Register<DailyGiftUI>("DailyGiftUI")
      .Field("content", &DailyGiftUI::content)
      .Field("claimBtn", &DailyGiftUI::claimBtn);
  ComponentType::Register<DailyTimeCounter>("DailyTimeCounter")
      .Field("timeTxt", &DailyTimeCounter::timeTxt)
      .Field("waitingPrefix", &DailyTimeCounter::waitingPrefix)
      .Field("readyText", &DailyTimeCounter::readyText);
  // item is not a field here, as OnEnable picks it anew each time the popup opens.
  ComponentType::Register<FreeBoosterUI>("FreeBoosterUI")
      .Field("boosterImg", &FreeBoosterUI::boosterImg)
      .Field("boosterEffectImg", &FreeBoosterUI::boosterEffectImg)
      .Field("claimBtn", &FreeBoosterUI::claimBtn)
      .Field("claimLabel", &FreeBoosterUI::claimLabel)
      .Field("boosterSprites", &FreeBoosterUI::boosterSprites);
  ComponentType::Register<FreeBoosterCounter>("FreeBoosterCounter").Field("timeTxt", &FreeBoosterCounter::timeTxt);
}

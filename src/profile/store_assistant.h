#pragma once
// The in-game store: the authored catalogue of goods (names and descriptions the booster
// labels show) and the one place seeds are exchanged for items.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/world.h"

class StoreAssistant : public engine::Component {
 public:
  struct ItemInfo {
    std::string name;
    std::string id;  // item id of the profile inventory
    std::string description;
  };
  struct IAP {
    std::string id;
    std::string sku;  // product id in the platform's store
  };

  static inline engine::PerWorld<StoreAssistant*> main{nullptr};

  std::vector<ItemInfo> items;
  std::vector<IAP> iaps;
  // Product id to its price text; only a platform store could fill it.
  std::map<std::string, std::string> marketItemPrices;

  const ItemInfo* GetItemByID(std::string_view id) const;
  const IAP* GetIAPByID(std::string_view id) const;

  // Spends seedsCount seeds for goodCount of goodId when the player has that many seeds
  // (0 is free) and says so on screen; otherwise says how many seeds are missing, opens the
  // store over the page the player is on (closing it leads back there) and buys nothing.
  // Negative prices or counts buy nothing. True when bought.
  bool Purchase(int seedsCount, const std::string& goodId, int goodCount);
  // The line a player short of seeds is shown, wherever they tried to pay.
  static void SayShortOfSeeds(int missing);
  // A real-money product through the purchase service; the goods come only once paid.
  void PurchaseIAP(const std::string& id, const std::string& goodId, int goodCount);
  // "3 x Finger": the count and the catalogue's name of the good (its id when it has none).
  std::string GoodsText(int count, const std::string& goodId) const;

  void Awake() override;
  void OnDestroy() override;
};

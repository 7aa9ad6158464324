#pragma once
// The button and price label of a real-money offer. Prices come only from a platform store,
// so without one the label is empty (no price is better than a code a player cannot read)
// and a press goes to the purchase service, which on desktop sells nothing.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class InAppPurchaser : public engine::Component {
 public:
  engine::Ref<engine::Text> price;
  engine::Ref<engine::Button> purchaseButton;  // the button on this object when none is set
  std::string sku;                             // the store's product id
  std::string goodId;
  int32_t goodCount = 1;

  void Refresh();
  void Purchase();

  void Start() override;
  void OnEnable() override { Refresh(); }
};

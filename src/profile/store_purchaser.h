#pragma once
// A buy button for one store offer: seedsCount seeds for goodCount of goodId.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class StorePurchaser : public engine::Component {
 public:
  engine::Ref<engine::Button> purchaseButton;  // the button on this object when none is set
  int32_t seedsCount = 0;
  std::string goodId;
  int32_t goodCount = 1;

  void Purchase();
  void Start() override;
};

#include "profile/purchase_service.h"

#include "engine/log.h"

namespace {
PurchaseService* current = nullptr;
}

PurchaseService& PurchaseService::Current() {
  static NoPurchases none;
  return current ? *current : none;
}

void PurchaseService::SetCurrent(PurchaseService* service) { current = service; }

void NoPurchases::Buy(const std::string& sku, std::function<void()>) {
  engine::Log::Info("No real-money purchases on this platform; \"" + sku + "\" not bought");
}

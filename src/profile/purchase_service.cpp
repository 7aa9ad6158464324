#include "profile/purchase_service.h"
#include "engine/world.h"

#include "engine/log.h"
#include "services/toast.h"

namespace {
engine::PerWorld<PurchaseService*> current{nullptr};
}

PurchaseService& PurchaseService::Current() {
  static NoPurchases none;
  return current() ? *current() : none;
}

void PurchaseService::SetCurrent(PurchaseService* service) { current() = service; }

void NoPurchases::Buy(const std::string& sku, std::function<void()>) {
  // The player pressed a pack: they are told on screen, the console stays quiet.
  Toast::ShowMessage("Packs are not sold here", Toast::Position::top, Toast::Time::twoSecond);
  engine::Log::Debug("No real-money purchases on this platform; \"" + sku + "\" not bought");
}

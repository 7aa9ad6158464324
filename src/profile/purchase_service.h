#pragma once
// Real-money purchases as the game sees them: one call per product, answered later (or
// never) with "paid". A store SDK stands behind it on phones; on desktop there is none, so
// the default service refuses every purchase, saying so on screen and in a debug line.
#include <functional>
#include <string>

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  // Starts buying the product; onPaid runs once if and when the player has paid for it.
  virtual void Buy(const std::string& sku, std::function<void()> onPaid) = 0;

  // The service in use; without one set, the desktop service that sells nothing.
  static PurchaseService& Current();
  static void SetCurrent(PurchaseService* service);
};

class NoPurchases final : public PurchaseService {
 public:
  void Buy(const std::string& sku, std::function<void()> onPaid) override;
};

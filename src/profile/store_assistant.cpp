/*
 * Sells goods for seeds and for real money. Both routes check the offer, add the goods to the
 * loaded profile with clamped sums, save at once and only then refresh the counters and tell the
 * player. A seed purchase finishes within the call; a real-money one hands a callback to the
 * purchase service and grants the goods when that reports payment.
 */
#include "profile/store_assistant.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/log.h"
#include "profile/item_counter.h"
#include "profile/profile_assistant.h"
#include "profile/purchase_service.h"
#include "services/audio_assistant.h"
#include "services/toast.h"
#include "services/ui_assistant.h"
#include "session/session_assistant.h"

namespace {

int AddClamped(int count, int amount) {
  // Summed in 64 bits, since int overflow is undefined: 2147483000 + 1000 gives 2147484000, which
  // is clamped to 2147483647.
  const int64_t sum = static_cast<int64_t>(count) + amount;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

void Grant(UserProfile& profile, const std::string& goodId, int goodCount) {
  profile[goodId] = AddClamped(profile[goodId], goodCount);
}

UserProfile* LoadedProfile() {
  if (!ProfileAssistant::main() || !ProfileAssistant::main()->localProfile) return nullptr;
  return &*ProfileAssistant::main()->localProfile;
}

}  // namespace

void StoreAssistant::Awake() { main() = this; }

void StoreAssistant::OnDestroy() {
  // Only the current store clears the pointer, so one destroyed after its replacement woke leaves
  // the new one in place.
  if (main() == this) main() = nullptr;
}

// The result points into items, so it must not be kept across a change to them; the first of
// duplicate ids wins.
const StoreAssistant::ItemInfo* StoreAssistant::GetItemByID(std::string_view id) const {
  auto it = std::ranges::find(items, id, &ItemInfo::id);
  return it == items.end() ? nullptr : &*it;
}

const StoreAssistant::IAP* StoreAssistant::GetIAPByID(std::string_view id) const {
  auto it = std::ranges::find(iaps, id, &IAP::id);
  return it == iaps.end() ? nullptr : &*it;
}

bool StoreAssistant::Purchase(int seedsCount, const std::string& goodId, int goodCount) {
  UserProfile* profile = LoadedProfile();
  if (!profile) {
    engine::Log::Warning("Store: no profile loaded; \"" + goodId + "\" not bought");
    return false;
  }
  // A negative price would add seeds, and a negative count would take goods away.
  if (seedsCount < 0 || goodCount < 0 || goodId.empty()) {
    engine::Log::Warning("Store: an offer of " + std::to_string(goodCount) + " \"" + goodId + "\" for " +
                         std::to_string(seedsCount) + " seeds is not valid; nothing bought");
    return false;
  }
  UserProfile& p = *profile;
  const int seeds = p["seed"];
  if (seeds < seedsCount) {
    // The player stays on the page they bought from (the store opens over it and closes back
    // to it), told what is missing and shown the ways to seeds: the packs and the video.
    SayShortOfSeeds(seedsCount - seeds);
    if (UIAssistant::main() && UIAssistant::main()->GetCurrentPage() != "Store") UIAssistant::main()->ShowPage("Store");
    return false;
  }
  // Seeds are taken before the grant reads its count, so goods that are themselves seeds add up:
  // 100 held, 30 paid and 50 granted leaves 120.
  p["seed"] = seeds - seedsCount;
  Grant(p, goodId, goodCount);
  // A pack bought while the level waits for more moves is used at once.
  if (goodId == "move" && SessionAssistant::main()) SessionAssistant::main()->limits.AddExtraMoves();
  // Paid and granted in one save, at once, not a frame later.
  ProfileAssistant::main()->SaveNow();
  ItemCounter::RefreshAll();
  AudioAssistant::Shot("Buy");
  Toast::ShowMessage("Bought: " + GoodsText(goodCount, goodId), Toast::Position::top, Toast::Time::twoSecond);
  engine::Log::Debug("Store: bought " + std::to_string(goodCount) + " " + goodId + " for " +
                     std::to_string(seedsCount) + " seeds");
  return true;
}

void StoreAssistant::SayShortOfSeeds(int missing) {
  Toast::ShowMessage("Short of " + std::to_string(missing) + " seeds", Toast::Position::top, Toast::Time::threeSecond);
}

std::string StoreAssistant::GoodsText(int count, const std::string& goodId) const {
  const ItemInfo* item = GetItemByID(goodId);
  // An id with no entry in items stands for its own name: 3 of "move" would read "3 x move".
  return std::to_string(count) + " x " + (item ? item->name : goodId);
}

void StoreAssistant::PurchaseIAP(const std::string& id, const std::string& goodId, int goodCount) {
  const IAP* product = GetIAPByID(id);
  if (!product) {
    engine::Log::Warning("Store: no real-money product \"" + id + "\"");
    return;
  }
  // Checked before the service is called, so that no payment is started for goods that cannot be
  // granted.
  if (goodCount < 0 || goodId.empty()) {
    engine::Log::Warning("Store: the product \"" + id + "\" grants no valid goods; not offered");
    return;
  }
  // Payment may come much later, so the callback copies the goods' id and count and holds neither
  // this store nor product; the profile and store are looked up afresh when it runs.
  PurchaseService::Current().Buy(product->sku, [goodId, goodCount] {
    UserProfile* profile = LoadedProfile();
    if (!profile) {
      engine::Log::Warning("Store: paid for \"" + goodId + "\" with no profile loaded");
      return;
    }
    Grant(*profile, goodId, goodCount);
    ProfileAssistant::main()->SaveNow();  // paid for with money: kept before anything else happens
    ItemCounter::RefreshAll();
    AudioAssistant::Shot("Buy");
    if (StoreAssistant::main())
      Toast::ShowMessage("Bought: " + StoreAssistant::main()->GoodsText(goodCount, goodId), Toast::Position::top,
                         Toast::Time::twoSecond);
  });
}

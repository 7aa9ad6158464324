/*
 * Buys goods with seeds and with real money, and checks what the player ends up with, sees and
 * hears. A seed purchase compares the price with the seeds held, changes the inventory, refreshes
 * counters and masks within the call and leaves the save to the next frame. A real-money offer
 * goes through the current PurchaseService and grants its goods only when that service calls back.
 * Most tests create the profile before the store, and step a frame before they press or buy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy_fixture.h"
#include "engine/object.h"
#include "profile/item_mask.h"
#include "profile/store_purchaser.h"
#include "profile/in_app_purchaser.h"
#include "profile/purchase_service.h"
#include "session/session_assistant.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using economy_test::EconomyTest;

// Adds nothing to the fixture; it gives the tests here a suite name of their own and a base for
// the two tables below.
class StoreTest : public EconomyTest {};

// The price is for the whole offer, not for one piece: 100 seeds buy 3 fingers and leave 0.
// goodAfter counts only in rows that are bought; a refused row is compared with the count read
// before the purchase.
struct PurchaseCase {
  const char* name;
  int seeds;
  int price;
  const char* good;
  int count;
  bool bought;
  int seedsAfter;
  int goodAfter;
};

class PurchaseTable : public StoreTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTable, SpendsSeedsOnlyWhenThePlayerCanPayAndNeverGoesBelowZero) {
  const PurchaseCase& c = GetParam();
  Profile(c.seeds);
  StoreAssistant& store = Store();
  Audio();
  hp.Step();
  // Read first because a default booster does not start at 0: finger stands at 3, so buying 3
  // gives the 6 in the table.
  const int before = Item(c.good);
  EXPECT_EQ(store.Purchase(c.price, c.good, c.count), c.bought);
  EXPECT_EQ(Item("seed"), c.seedsAfter);
  EXPECT_EQ(Item(c.good), c.bought ? c.goodAfter : before);
  EXPECT_GE(Item("seed"), 0);
  // The list must match in full: one "buy" sound for a purchase, silence for a refusal.
  EXPECT_EQ(recorder.played(), c.bought ? std::vector<std::string>{"buy"} : std::vector<std::string>{});
}

// The refused rows guard the edges. A price of -50 let through would raise 10 seeds to 60, and a
// count of -4 would take the fingers from 3 to -1. The last argument names the cases, which must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Offers, PurchaseTable,
    ::testing::Values(PurchaseCase{"ExactlyAffordable", 100, 100, "finger", 3, true, 0, 6},
                      PurchaseCase{"OneSeedShort", 99, 100, "finger", 3, false, 99, 0},
                      PurchaseCase{"FreeWithNoSeeds", 0, 0, "hand", 2, true, 0, 2},
                      PurchaseCase{"NewItemIsAdded", 500, 120, "ladybird", 1, true, 380, 1},
                      PurchaseCase{"NegativePriceIsRefused", 10, -50, "finger", 1, false, 10, 0},
                      PurchaseCase{"NegativeCountIsRefused", 10, 5, "finger", -4, false, 10, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Gives "" both when no message is on screen and when its label is missing, so a test expecting a
// text fails cleanly instead of following a null pointer.
std::string ToastText() {
  engine::Object* toast = engine::Scene::Find("Message");
  engine::Object* label = toast ? toast->transform.Find("Panel/Content/Label") : nullptr;
  return label ? label->Get<engine::Text>()->text : "";
}

// Short of seeds the player is told what is missing and the store opens over the page they
// were on, which it closes back to; in the store itself they stay where they are.
TEST_F(StoreTest, ShortOfSeedsTheStoreOpensOverThePageThePlayerIsOnAndClosesBackToIt) {
  Profile(10);
  StoreAssistant& store = Store();
  UIAssistant& ui = Pages({"Field", "BoosterShop1", "Store"});
  ui.ShowPage("Field");
  ui.ShowPage("BoosterShop1");
  // Forgets the two pages opened during setup, so the list shows only what the purchase opens.
  pages.clear();

  EXPECT_FALSE(store.Purchase(100, "finger", 3));
  EXPECT_THAT(pages, ElementsAre("Store")) << "the offer stays under the store";
  EXPECT_EQ(ToastText(), "Short of 90 seeds");
  ui.ShowPreviousPage();
  EXPECT_EQ(ui.GetCurrentPage(), "BoosterShop1");

  ui.ShowPage("Store");
  pages.clear();
  // One seed short of 11, the refusal is the same as before, but no page may open on top of the
  // store.
  EXPECT_FALSE(store.Purchase(11, "move", 1));
  EXPECT_THAT(pages, IsEmpty()) << "already in the store";
  EXPECT_EQ(Item("move"), 0);
  EXPECT_EQ(Item("seed"), 10);
}

TEST_F(StoreTest, APurchaseIsConfirmedOnScreenWithTheGoodsName) {
  Profile(100);
  StoreAssistant& store = Store();
  hp.Step();
  ASSERT_TRUE(store.Purchase(100, "finger", 3));
  EXPECT_EQ(ToastText(), "Bought: 3 x Finger");
}

TEST_F(StoreTest, APurchaseRefreshesEveryCounterAtOnceAndIsSavedOnTheNextFrame) {
  Profile(300);
  StoreAssistant& store = Store();
  engine::Object& o = engine::Scene::Create("Count");
  auto& text = o.Add<engine::Text>();
  o.Add<ItemCounter>().itemID = "finger";
  hp.Run(3);  // a fixed step
  EXPECT_EQ(text.text, "3") << "the default boosters before their first read";

  store.Purchase(100, "finger", 3);
  // No frame has run since the purchase, so the counter was refreshed inside Purchase itself: 3 +
  // 3 = 6.
  EXPECT_EQ(text.text, "6");
  EXPECT_EQ(store.GetItemByID("finger")->name, "Finger");
  EXPECT_EQ(store.GetItemByID("nothing"), nullptr);

  hp.Step();
  EXPECT_NE(kv.GetString("Profile_inventory", "").find("finger"), std::string::npos);
}

TEST_F(StoreTest, WithoutAProfileNothingIsBought) {
  StoreAssistant& store = Store();
  hp.Step();
  // At price 0 a lack of seeds cannot be the reason for the refusal; only the absent profile can.
  EXPECT_FALSE(store.Purchase(0, "finger", 1));
  EXPECT_TRUE(log.Contains("no profile loaded"));
}

TEST_F(StoreTest, PurchaserButtonBuysItsOffer) {
  Profile(100);
  Store();
  engine::Object& o = engine::Scene::Create("Offer");
  o.Add<engine::Image>();
  auto& button = o.Add<engine::Button>();
  auto& purchaser = o.Add<StorePurchaser>();
  purchaser.seedsCount = 40;
  purchaser.goodId = "spoon";
  purchaser.goodCount = 2;
  hp.Step();
  button.Press();
  EXPECT_EQ(Item("seed"), 60);
  // Spoon starts at the default 3, and the offer adds 2.
  EXPECT_EQ(Item("spoon"), 5);
}

// Pays at once for a product it knows, as a platform store would after its dialog.
class PayingService : public PurchaseService {
 public:
  // Calls back before returning, so the goods are already granted when the button press ends. An
  // empty callback is allowed.
  void Buy(const std::string& sku, std::function<void()> onPaid) override {
    asked.push_back(sku);
    if (onPaid) onPaid();
  }
  std::vector<std::string> asked;
};

TEST_F(StoreTest, RealMoneyOfferShowsNoPriceAndOnDesktopGrantsNothingWithOneLine) {
  Profile(0);
  Store();
  engine::Object& o = engine::Scene::Create("Pack");
  auto& price = engine::Scene::Create("Price", &o).Add<engine::Text>();
  auto& button = o.Add<engine::Button>();
  auto& iap = o.Add<InAppPurchaser>();
  iap.price = &price;
  iap.sku = "seeds_500";
  iap.goodId = "seed";
  iap.goodCount = 500;
  // Switched off and on once the fields are filled in, so that whatever the component does on
  // being enabled sees the price label and the sku.
  o.SetActive(false);
  o.SetActive(true);
  hp.Step();
  EXPECT_EQ(price.text, "") << "no price known, none shown";

  log.Clear();
  button.Press();
  EXPECT_EQ(Item("seed"), 0);
  ASSERT_EQ(log.lines().size(), 1u);
  // The offer's sku "seeds_500" is a key of the game; the log and the purchase service get the
  // product id it maps to.
  EXPECT_THAT(log.lines()[0], ::testing::HasSubstr("shop.seeds.500"));

  PayingService paying;
  PurchaseService::SetCurrent(&paying);
  button.Press();
  // The service is a local object, so it is unset before it goes out of scope.
  PurchaseService::SetCurrent(nullptr);
  EXPECT_THAT(paying.asked, ElementsAre("shop.seeds.500"));
  EXPECT_EQ(Item("seed"), 500);
}

TEST_F(StoreTest, CountersReadWithoutWritingTheProfile) {
  Profile(5);
  engine::Object& o = engine::Scene::Create("Count");
  auto& text = o.Add<engine::Text>();
  o.Add<ItemCounter>().itemID = "seed";
  hp.Step();
  // Taken after the first frame, so that saves from startup do not count. A counter that read
  // through the profile's indexer would ask for a save on each of the 30 frames.
  const int saves = kv.saves;
  hp.Run(30);
  EXPECT_EQ(text.text, "5");
  EXPECT_EQ(kv.saves, saves) << "a counter asks for no profile write";
}

TEST_F(StoreTest, CounterWithoutProfileShowsZero) {
  engine::Object& o = engine::Scene::Create("Count");
  auto& text = o.Add<engine::Text>();
  o.Add<ItemCounter>().itemID = "spoon";
  hp.Step();
  // Spoon is a default booster, yet with no profile there is nothing to grant it to, so 0 is shown
  // and not 3.
  EXPECT_EQ(text.text, "0");
}

// The item count is the left operand: Less with value 2 asks whether 2 < 2, which hides the child.
struct MaskCase {
  ComparisonOperator op;
  int value;
  bool shownWithTwo;
};

class MaskTable : public StoreTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTable, ShowsItsChildrenWhileTheCountPassesTheTest) {
  UserProfile& p = Profile(0);
  p["hand"] = 2;
  engine::Object& o = engine::Scene::Create("Mask");
  engine::Object& child = engine::Scene::Create("Badge", &o);
  auto& mask = o.Add<ItemMask>();
  mask.itemID = "hand";
  mask.mustBe = GetParam().op;
  mask.value = GetParam().value;
  hp.Step();
  EXPECT_EQ(child.activeSelf(), GetParam().shownWithTwo);

  // In each of the five rows the answer for 0 is the opposite of that for 2, so a mask that missed
  // the refresh would fail. With Less and value 2, the child goes from hidden to shown.
  p["hand"] = 0;
  ItemCounter::RefreshAll();
  EXPECT_EQ(child.activeSelf(), Compare(0, GetParam().op, GetParam().value)) << "follows the refresh";
}

INSTANTIATE_TEST_SUITE_P(Operators, MaskTable,
                         ::testing::Values(MaskCase{ComparisonOperator::Less, 2, false},
                                           MaskCase{ComparisonOperator::Greater, 1, true},
                                           MaskCase{ComparisonOperator::Equal, 2, true},
                                           MaskCase{ComparisonOperator::EqualLess, 1, false},
                                           MaskCase{ComparisonOperator::EqualGreater, 2, true}));

TEST_F(StoreTest, MovesBoughtDuringALevelAreUsedAtOnce) {
  UserProfile& p = Profile(100);
  StoreAssistant& store = Store();
  auto& session = engine::Scene::Create("SessionAssistant").Add<SessionAssistant>();
  hp.Step();
  session.state.isPlaying = true;
  session.state.movesCount = 0;
  ASSERT_TRUE(store.Purchase(60, "move", 2));
  EXPECT_EQ(p.GetItem("seed"), 40);
  EXPECT_EQ(p.GetItem("move"), 1) << "one of the two packs used";
  // One pack is worth 5 moves: the level had 0 left, a pack was spent at once, and the other stays
  // in the inventory.
  EXPECT_EQ(session.state.movesCount, 5);
}

}  // namespace

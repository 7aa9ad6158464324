/*
 * Runs the pre-level boosters inside a live game, from the toggle on the panel to the pieces that
 * reach the board. Equipping puts an item's id in the static bag; RestartLevel empties the bag,
 * takes the item from the profile and brings the first batch, and later batches follow as moves or
 * time run down. Each test starts its board with Play before it touches the profile or the bag.
 * Rather than play moves, the tests write the session's counters and then run frames until the
 * pieces show up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "booster_game_fixture.h"
#include "boosters/selected_booster_icon.h"
#include "boosters/pre_level_booster.h"
#include "pieces/ladybird.h"
#include "ui/live_label.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using boosters_test::Board;
using boosters_test::BoosterGameTest;

constexpr int kSimpleBomb = 1;
constexpr int kCrossBomb = 2;
constexpr int kRainbowHeart = 4;

class PreLevelBoosterTest : public BoosterGameTest {
 protected:
  // The first call builds the panel and later calls in the same test reuse it, so a toggle keeps
  // its state between calls. The result of Find is used unchecked: the name must be a child of the
  // panel.
  PreLevelBoosterButton& Toggle(const std::string& name) {
    if (!panel_) panel_ = engine::Resources::Instantiate("PreLevelBoosterPanel");
    return *panel_->transform.Find(name)->Get<PreLevelBoosterButton>();
  }
  // Jumps straight to a threshold; nothing reacts until the test runs frames afterwards.
  void SetMoves(int moves) { SessionAssistant::main()->state.movesCount = moves; }
  // Batches of the bombs booster on the board: one area and one line bomb each.
  bool Pairs(int n) { return PiecesWithPower(kSimpleBomb) == n && PiecesWithPower(kCrossBomb) == n; }
  engine::Object* panel_ = nullptr;
};

TEST_F(PreLevelBoosterTest, EquippingCostsNothingUntilTheBoardIsBuilt) {
  Play(Board(6, 6));
  Profile()["bombs"] = 1;
  PreLevelBoosterButton& bombs = Toggle("Bombs");
  bombs.Get<engine::Button>()->Press();
  EXPECT_TRUE(bombs.equipped());
  EXPECT_TRUE(bombs.selected->activeSelf());
  EXPECT_FALSE(bombs.unselected->activeSelf());
  bombs.SetEquipped(true);
  EXPECT_THAT(PreLevelBoosterButton::bag(), ElementsAre("bombs")) << "once, however often it is equipped";
  // Still one: the item is spent at the restart, as the next test shows, not at the press.
  EXPECT_EQ(Item("bombs"), 1);

  bombs.Get<engine::Button>()->Press();
  EXPECT_THAT(PreLevelBoosterButton::bag(), IsEmpty());
  bombs.Get<engine::Button>()->Press();
  // The press before this equipped it again. Going inactive and active makes the toggle show its
  // state anew, and the bag must be its source.
  bombs.object().SetActive(false);
  bombs.object().SetActive(true);
  EXPECT_TRUE(bombs.equipped()) << "shown as the bag holds it";
}

// On a 40-move level: a pair at the start, then a pair when fewer than 30, 20 and 10 moves
// are left, and nothing after the fourth. A restart without equipping again brings none.
TEST_F(PreLevelBoosterTest, BombsComeAtTheStartAndAtEachQuarterOfTheMoves) {
  Play(Board(6, 6, 40));
  Profile()["bombs"] = 1;
  Toggle("Bombs").Get<engine::Button>()->Press();
  SessionAssistant::main()->RestartLevel();
  ASSERT_TRUE(hp.RunUntil([&] { return Pairs(1); }, 900));
  EXPECT_EQ(Item("bombs"), 0);
  EXPECT_THAT(PreLevelBoosterButton::bag(), IsEmpty());

  // Moves left and the pairs expected by then. The limits are strict: 30 of 40 is exactly three
  // quarters and brings nothing, 29 brings the second pair.
  const std::vector<std::pair<int, int>> steps{{30, 1}, {29, 2}, {20, 2}, {19, 3}, {10, 3}, {9, 4}, {1, 4}};
  for (const auto& [moves, pairs] : steps) {
    SetMoves(moves);
    // A due batch can be waited for, but an absent one cannot, so that case runs a fixed 90 frames
    // to give a wrong batch time to appear. At 29 moves one pair is there and two are due, so it
    // waits; at 20 both are there already.
    if (pairs > PiecesWithPower(kSimpleBomb)) {
      EXPECT_TRUE(hp.RunUntil([&, n = pairs] { return Pairs(n); }, 900)) << moves << " moves left";
    } else {
      hp.Run(90);
      EXPECT_TRUE(Pairs(pairs)) << moves << " moves left";
    }
  }

  SessionAssistant::main()->RestartLevel();
  hp.Run(30);
  Settle();
  hp.Run(60);
  EXPECT_EQ(PiecesWithPower(kSimpleBomb), 0);
}

TEST_F(PreLevelBoosterTest, RainbowOnATimeLevelComesOnceAQuarterOfTheTimeIsGone) {
  LevelProfile timed = Board(6, 6);
  timed.limitation = Limitation::Time;
  timed.duration = 60;
  Play(std::move(timed));
  Profile()["rainbow"] = 1;
  PreLevelBoosterButton::bag() = {"rainbow"};
  SessionAssistant::main()->RestartLevel();
  ASSERT_TRUE(hp.RunUntil([] { return PiecesWithPower(kRainbowHeart) == 1; }, 900));
  // A quarter of 60 seconds is gone at 45 left, so 46 lies just before the limit and 44 just past
  // it.
  SessionAssistant::main()->state.timeLeft = 46;
  hp.Run(30);
  EXPECT_EQ(PiecesWithPower(kRainbowHeart), 1);
  SessionAssistant::main()->state.timeLeft = 44;
  EXPECT_TRUE(hp.RunUntil([] { return PiecesWithPower(kRainbowHeart) == 2; }, 900));
}

TEST_F(PreLevelBoosterTest, LadybirdsFlyInFromSixUnitsAwayAtEachTenthOfTheMoves) {
  Play(Board(6, 6, 40));
  Profile()["ladybird"] = 1;
  PreLevelBoosterButton::bag() = {"ladybird"};
  SessionAssistant::main()->RestartLevel();
  // Handles of all ladybirds met so far. One that has left the board still counts, which a count
  // of those present would miss.
  std::set<uint32_t> seen;
  float firstDistance = -1;
  auto watch = [&] {
    for (Ladybird* l : engine::Scene::FindAll<Ladybird>())
      if (seen.insert(l->handle().index).second && firstDistance < 0) firstDistance = l->transform().position().Length();
    return !seen.empty();
  };
  ASSERT_TRUE(hp.RunUntil(watch, 900));
  // Measured from the origin when first seen; the tolerance allows for a little flight before
  // that.
  EXPECT_NEAR(firstDistance, PreLevelBoosterLadybird::kLaunchRadius, 0.5f);
  EXPECT_EQ(Item("ladybird"), 0);

  SetMoves(36);  // nine tenths left: not yet
  // Steps frame by frame so that watch sees even a ladybird that comes and goes within the 90
  // frames.
  for (int i = 0; i < 90; ++i) {
    hp.Step();
    watch();
  }
  EXPECT_EQ(seen.size(), 1u);
  SetMoves(35);
  EXPECT_TRUE(hp.RunUntil([&] { return watch() && seen.size() == 2; }, 900));
}

TEST_F(PreLevelBoosterTest, WithNoneLeftTheToggleOpensTheStoreOnThatItem) {
  Play(Board(6, 6));
  engine::Object& iconObject = engine::Scene::Create("Icon");
  auto& image = iconObject.Add<engine::Image>();
  auto& icon = iconObject.Add<SelectedBoosterIcon>();
  // Icons and names pair up by index: the second entry of both belongs to the ladybird.
  icon.icons = {{"BoosterBombs"}, {"BoosterLadybird"}};
  icon.names = {"Bombs", "Ladybirds"};
  icon.Refresh();
  EXPECT_FALSE(image.enabled()) << "no booster presented, no stray picture";
  iconObject.SetActive(false);

  PreLevelBoosterButton& ladybird = Toggle("Ladybird");
  ladybird.Get<engine::Button>()->Press();
  EXPECT_FALSE(ladybird.equipped());
  EXPECT_THAT(PreLevelBoosterButton::bag(), IsEmpty());
  EXPECT_EQ(BoosterButton::boosterSelectedId(), "ladybird");
  // The outcome is not checked here; the page check below fails if the store has not come.
  hp.RunUntil([] { return Panel::uiAnimation() == 0; }, 120);
  EXPECT_EQ(UIAssistant::main()->currentPage, "Store");
  EXPECT_EQ(LiveLabel::GetWord("BoosterSelectedName"), "Ladybirds");

  iconObject.SetActive(true);
  EXPECT_EQ(image.sprite.name, "BoosterLadybird");
  EXPECT_TRUE(image.enabled());
}

}  // namespace

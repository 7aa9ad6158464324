// The welcome of a first-time player in the game scene: the first swap shown on level 1 and
// the only one the board takes, one card for each new thing a level brings, each shown once
// as the store remembers; nothing of it while the welcome is off (headless plays).
#include <gtest/gtest.h>

#include <string>

#include "board/cell.h"
#include "board/chip.h"
#include "board/control_assistant.h"
#include "board/level.h"
#include "board/level_profile.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/time.h"
#include "game/gameplay_setup.h"
#include "platform/headless/headless_platform.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "session/session_assistant.h"
#include "welcome/first_swap_hand.h"
#include "welcome/welcome.h"
#include "welcome/welcome_cards.h"

namespace {

// Plays the real game scene on the headless platform with a small test pack and a store in memory.
// SetUp prepares what the scene reads as it loads, and a test then calls Start to reach the field
// of a level; anything a test wants different must be changed before that call.
class WelcomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplay();
    // Made current before any scene loads, so each test begins with nothing marked as seen.
    engine::KeyValueStore::SetCurrent(&store);
    store.SetInt("Profile_current_level", 2);  // not sent straight into level 1
    engine::Random::Seed(3);
    // Set anew for each test, because the one that turns the welcome off does not turn it on
    // again.
    Welcome::enabled() = true;
    ASSERT_TRUE(Level::LoadPack(std::string(CHIPFALL_TEST_DATA) + "/two_levels.json"));
  }
  void TearDown() override {
    // GoogleTest destroys the fixture only after TearDown, so `store` and `hp` still exist while
    // the runtime shuts down.
    engine::Runtime::Shutdown();
  }
  // Goes the way a player would: the scene opens on the level list, and only then is the level
  // loaded. Each RunUntil has an upper limit, so a page that never comes fails the test instead of
  // hanging it.
  void Start(int level) {
    ASSERT_TRUE(engine::Scene::LoadNow("Game"));
    ASSERT_TRUE(hp.RunUntil([] { return UIAssistant::main() && UIAssistant::main()->currentPage == "LevelList"; }, 600));
    Level::LoadLevel(level);
    ASSERT_TRUE(hp.RunUntil([] { return LevelProfile::main() && UIAssistant::main()->currentPage == "Field"; }, 900));
    // Looked up only once the field is showing; both pointers stay null until Start gets this far.
    hand = engine::Scene::FindFirst<FirstSwapHand>();
    cards = engine::Scene::FindFirst<WelcomeCards>();
    ASSERT_TRUE(hand && cards);
  }
  // Gives null both for a place without a cell and for a cell without a chip.
  Chip* ChipAt(int2 cell) const {
    const Cell* c = Cell::GetCell(cell.x, cell.y);
    return c ? c->GetChip() : nullptr;
  }

  engine::MemoryStore store;
  platform::HeadlessPlatform hp;
  FirstSwapHand* hand = nullptr;
  WelcomeCards* cards = nullptr;
};

TEST_F(WelcomeTest, LevelOneShowsItsFirstSwapTakesOnlyThatOneAndNeverAgain) {
  Start(1);
  ASSERT_TRUE(hp.RunUntil([this] { return hand->showing(); }, 600)) << "the hand comes once the board is still";
  EXPECT_FALSE(cards->showing()) << "level 1 brings nothing that needs a card";
  const FirstSwapHand::Pair pair = hand->pair();
  // The pair's `to` is taken to lie right of `from` or above it: from (2,3) to (3,3) is Right,
  // from (2,3) to (2,4) is Top.
  const Side across = pair.to.x > pair.from.x ? Side::Right : Side::Top;

  // Any other swap is refused: the board keeps its move and its chips.
  Chip* other = ChipAt({pair.from.x == 0 ? 1 : 0, pair.from.y == 0 ? 1 : 0});
  // This chip's column and row both differ from those of `from`: for (0,2) it is the one at (1,0).
  // As `to` shares a row or a column with `from`, the chip is neither of the pair.
  ASSERT_NE(other, nullptr);
  const int moves = SessionAssistant::main()->state.movesCount;
  ControlAssistant::swap()(other, Side::Top);
  // Gives a swap time to play out, so an unchanged count means it was refused and not merely still
  // under way.
  hp.Run(30);
  EXPECT_EQ(SessionAssistant::main()->state.movesCount, moves);
  EXPECT_TRUE(hand->showing());

  ControlAssistant::swap()(ChipAt(pair.from), across);
  hp.Run(2);
  EXPECT_FALSE(hand->showing());
  EXPECT_TRUE(Welcome::Seen("swap"));
  // The count holds the moves left, so a played swap lowers it by one.
  ASSERT_TRUE(hp.RunUntil([&] { return SessionAssistant::main()->state.movesCount == moves - 1; }, 120)) << "the shown swap played";

  // A later start of level 1 (a restart reads the store) shows no hand.
  SessionAssistant::main()->RestartLevel();
  hp.Run(600);
  EXPECT_FALSE(hand->showing());
}

TEST_F(WelcomeTest, ANewThingGetsOneCardThatPausesTheGameUntilAnsweredAndIsShownOnce) {
  Start(2);
  ASSERT_TRUE(hp.RunUntil([this] { return cards->showing(); }, 600));
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the game stands still under the card";
  EXPECT_FALSE(hand->showing()) << "the hand is level 1's only";
  // Stands in for a press of the card's button; the step after it lets the next card come up
  // although the time scale is 0.
  cards->gotIt->onClick.Invoke();
  hp.Step();
  EXPECT_TRUE(cards->showing()) << "level 2 also brings the spoon's card, right after";
  EXPECT_TRUE(Welcome::Seen("jelly"));
  cards->gotIt->onClick.Invoke();
  hp.Step();
  EXPECT_FALSE(cards->showing());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(Welcome::Seen("spoon"));
  // Checks the stored text itself, as that is what a later start has to go by.
  EXPECT_NE(store.GetString(Welcome::kSeenKey, "").find("jelly"), std::string::npos);

  SessionAssistant::main()->RestartLevel();
  hp.Run(600);
  EXPECT_FALSE(cards->showing()) << "seen once, never again";
}

TEST_F(WelcomeTest, OnAFirstLevelWithACardTheHandComesOnceTheCardIsAnswered) {
  // SetUp has already loaded the two-level pack, so it is dropped first to make level 1 the one
  // from the other file.
  Level::Reset();
  ASSERT_TRUE(Level::LoadPack(std::string(CHIPFALL_TEST_DATA) + "/jelly_first.json"));
  Start(1);
  ASSERT_TRUE(hp.RunUntil([this] { return cards->showing(); }, 600));
  EXPECT_FALSE(hand->showing());
  cards->gotIt->onClick.Invoke();
  EXPECT_TRUE(hp.RunUntil([this] { return hand->showing(); }, 600));
}

TEST_F(WelcomeTest, WithTheWelcomeOffNothingShowsAndNothingIsStored) {
  // Turned off before Start, so the level begins without the welcome.
  Welcome::enabled() = false;
  Start(1);
  hp.Run(600);
  EXPECT_FALSE(hand->showing());
  EXPECT_FALSE(cards->showing());
  EXPECT_EQ(store.GetString(Welcome::kSeenKey, ""), "");
}

struct TopicCase {
  int level;  // of the shipped pack
  std::vector<std::string> topics;
};

// Needs no scene, so it runs without the fixture. The loaded pack is shared state, which is why it
// is reset before and after. Topics are compared as a list, so their order matters: level 7 must
// give sugar before stone.
TEST(WelcomeTopics, EachLevelBringsItsGoalBlockersPiecesAndRules) {
  Level::Reset();
  ASSERT_TRUE(Level::LoadPack(Level::PackPath()));
  for (const TopicCase& c : {TopicCase{1, {}}, TopicCase{2, {"bomb"}}, TopicCase{3, {"jelly"}},
                             TopicCase{7, {"sugar", "stone"}}, TopicCase{24, {"sugar", "teleport"}},
                             TopicCase{26, {"colours", "border"}}}) {
    const auto it = Level::all().find(c.level);
    // Stops the test before `it` is dereferenced for a level the pack does not have.
    ASSERT_NE(it, Level::all().end());
    EXPECT_EQ(Welcome::Topics(it->second), c.topics) << "level " << c.level;
  }
  Level::Reset();
}

}  // namespace

/*
 * Checks the two routines that watch a level's limit, moves or time, and what the player can do
 * when it runs out. A watcher waits for the counter to reach zero and the board to be still, then
 * raises state.wait and counts the offer in overCount. AddExtraMoves or AddExtraTime refills the
 * counter and lowers wait, and the watcher goes on; Continue declines, after which outOfLimit and
 * limitationRoutineIsOver are set. The Run lengths are chosen to fall just before or just after a
 * deadline, so a change to a delay in the watchers moves them too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ads.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "profile/interstitial_ad.h"
#include "services/game_pause_object.h"
#include "session_fixture.h"

namespace session_test {
namespace {

class LimitTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Build(2, 1);  // no chips: the board is still while the level is in play
    Profile();
  }
  // The moves watcher with the last move made: the offer opens half a second later.
  void OutOfMoves() {
    session->state.movesCount = 1;
    session->StartRoutine(session->limits.MovesLimitation());
    Frames(2);
    session->state.movesCount = 0;
    Run(0.6);
  }
};

// The half second is counted from the moment the board comes to rest, not from the last move: a
// full second with a chip on its way opens nothing. After the landing the offer is still closed at
// 0.46 seconds and open at 0.56.
TEST_F(LimitTest, TheMovesOfferOpensHalfASecondAfterTheBoardIsStill) {
  session->state.movesCount = 1;
  session->StartRoutine(session->limits.MovesLimitation());
  Chip& falling = Put(0, 0);
  falling.move = true;
  // Follows the direct write to the flag, so that the change of state is made known.
  falling.StateChanged();
  falling.canMove = false;  // stays on its way
  session->state.movesCount = 0;
  Run(1);
  EXPECT_FALSE(session->state.wait) << "the board is not still";

  falling.move = false;
  falling.StateChanged();
  Run(0.46);
  EXPECT_FALSE(session->state.wait);
  EXPECT_EQ(Played("NoMoreMoves"), 0);
  Run(0.1);
  EXPECT_TRUE(session->state.wait);
  EXPECT_EQ(session->state.overCount, 1);
  EXPECT_EQ(Played("NoMoreMoves"), 1);
  EXPECT_FALSE(session->state.outOfLimit);
}

// Walks through two offers in one run of the watcher. The first is answered with the only pack,
// which gives 5 moves and lets the same routine go on watching; the second finds nothing to spend
// and is declined.
TEST_F(LimitTest, BoughtMovesPlayOnAndDecliningEndsTheLimit) {
  Profile().SetItem("move", 1);
  OutOfMoves();
  ASSERT_TRUE(session->state.wait);
  engine::Log::Capture log;
  session->limits.AddExtraMoves();
  EXPECT_EQ(session->state.movesCount, 5);
  EXPECT_EQ(Profile().GetItem("move"), 0);
  EXPECT_FALSE(session->state.wait);
  EXPECT_TRUE(log.Contains("add move"));
  Run(2);
  EXPECT_EQ(session->state.overCount, 1) << "no offer while moves are left";

  // The watcher started at the top is still running, so emptying the count again is enough to
  // bring the next offer.
  session->state.movesCount = 0;
  Run(0.6);
  EXPECT_TRUE(session->state.wait);
  EXPECT_EQ(session->state.overCount, 2);
  session->limits.AddExtraMoves();  // none left to spend
  EXPECT_EQ(session->state.movesCount, 0);
  EXPECT_TRUE(session->state.wait) << "the offer stays open";

  session->limits.Continue();
  EXPECT_FALSE(session->state.wait);
  // Declining does not end the limit at once: the routine is still going after 0.9 seconds and
  // over by 1.6. overCount stays at 2, as no further offer is opened.
  Run(0.9);
  EXPECT_FALSE(session->state.limitationRoutineIsOver) << "a still second after the offer's next look";
  Run(0.7);
  EXPECT_TRUE(session->state.outOfLimit);
  EXPECT_TRUE(session->state.limitationRoutineIsOver);
  EXPECT_EQ(session->state.overCount, 2);
}

// With the goal reached the watcher skips the offer and goes straight to its end, so overCount
// stays 0 while the limit is still reported as used up.
TEST_F(LimitTest, MovesRunningOutAfterTheGoalOpenNoOffer) {
  session->state.reachedTheTarget = true;
  OutOfMoves();
  EXPECT_FALSE(session->state.wait);
  Run(1.1);
  EXPECT_EQ(session->state.overCount, 0);
  EXPECT_TRUE(session->state.outOfLimit) << "the moves are over all the same";
  EXPECT_TRUE(session->state.limitationRoutineIsOver);
}

// One press on the offer: what the player holds and whether the level is in play, then what is
// left afterwards. seeds and seedsLeft are the balance before and after.
struct SpendCase {
  const char* what;
  bool time;  // AddExtraTime on a time level, else AddExtraMoves on a moves level
  bool playing;
  int held;   // packs of the item
  int seeds;
  bool granted;
  int packsLeft;
  int seedsLeft;
};

// The rows pin the price at 60 seeds: 100 leaves 40, exactly 60 leaves 0, and 59 is refused with
// nothing taken. A held pack is spent first and leaves the seeds alone. Out of play, neither is
// touched.
TEST_F(LimitTest, APackIsUsedFirstElseThePriceIsPaidInSeeds) {
  const std::vector<SpendCase> cases{
      {"moves, a pack held", false, true, 2, 100, true, 1, 100},
      {"moves, seeds", false, true, 0, 100, true, 0, 40},
      {"moves, the price exactly", false, true, 0, 60, true, 0, 0},
      {"moves, short of seeds", false, true, 0, 59, false, 0, 59},
      {"moves, not in play", false, false, 2, 100, false, 2, 100},
      {"time, a pack held", true, true, 1, 100, true, 0, 100},
      {"time, seeds", true, true, 0, 100, true, 0, 40},
      {"time, short of seeds", true, true, 0, 10, false, 0, 10},
      {"time, not in play", true, false, 1, 100, false, 1, 100},
  };
  for (const SpendCase& c : cases) {
    SCOPED_TRACE(c.what);
    const char* item = c.time ? "time" : "move";
    // The cases share one fixture, so whatever a press changes has to be set anew for each row.
    level.limitation = c.time ? Limitation::Time : Limitation::Moves;
    Profile().SetItem(item, c.held);
    Profile().SetItem("seed", c.seeds);
    session->state.isPlaying = c.playing;
    session->state.movesCount = 0;
    session->state.timeLeft = 0;
    // The offer must be waiting, as seeds are accepted only then.
    session->state.wait = true;
    if (c.time)
      session->limits.AddExtraTime();
    else
      session->limits.AddExtraMoves();
    EXPECT_EQ(Profile().GetItem(item), c.packsLeft);
    EXPECT_EQ(Profile().GetItem("seed"), c.seedsLeft);
    // A grant is worth 5 moves or 15 seconds; a refusal leaves the counter at 0 and, below, the
    // offer open.
    EXPECT_EQ(session->state.movesCount, !c.time && c.granted ? 5 : 0);
    EXPECT_EQ(session->state.timeLeft, c.time && c.granted ? 15.f : 0.f);
    EXPECT_EQ(session->state.wait, !c.granted);
  }
}

// The offer may still be on its way out when the goal is met after all: a press then charges
// nothing and leads nowhere; a pack held is still used.
TEST_F(LimitTest, SeedsBuyMoreOnlyWhileTheOfferWaits) {
  Profile().SetItem("seed", 100);
  Profile().SetItem("move", 0);
  for (const bool reached : {false, true}) {
    session->state.movesCount = 0;
    session->state.wait = !reached;
    session->state.reachedTheTarget = reached;
    session->limits.AddExtraMoves();
    EXPECT_EQ(session->state.movesCount, reached ? 0 : 5) << reached;
    EXPECT_EQ(Profile().GetItem("seed"), 40) << reached;
  }
  // The last pass left the offer closed and the goal reached, and in that state a pack still turns
  // into 5 moves.
  Profile().SetItem("move", 1);
  session->limits.AddExtraMoves();
  EXPECT_EQ(session->state.movesCount, 5) << "a pack bought in the store is used all the same";
  EXPECT_EQ(Profile().GetItem("move"), 0);
}

// Calls the method that does not fit the level's limit. A pack of both kinds and enough seeds are
// at hand, so a refusal can only come from the kind of limit, and the offer has to stay open.
TEST_F(LimitTest, MoreOfTheOtherLimitIsNeitherSoldNorGiven) {
  for (const bool time : {false, true}) {
    SCOPED_TRACE(time ? "a time level" : "a moves level");
    level.limitation = time ? Limitation::Time : Limitation::Moves;
    Profile().SetItem("move", 1);
    Profile().SetItem("time", 1);
    Profile().SetItem("seed", 100);
    session->state.movesCount = 0;
    session->state.timeLeft = 0;
    session->state.wait = true;
    if (time)
      session->limits.AddExtraMoves();
    else
      session->limits.AddExtraTime();
    EXPECT_EQ(Profile().GetItem("move"), 1);
    EXPECT_EQ(Profile().GetItem("time"), 1);
    EXPECT_EQ(Profile().GetItem("seed"), 100);
    EXPECT_EQ(session->state.movesCount, 0);
    EXPECT_EQ(session->state.timeLeft, 0.f);
    EXPECT_TRUE(session->state.wait);
  }
}

// The first second is taken inside StartRoutine, so 7 reads 6 before any time has passed; later
// ticks come at 1, 2, 3 seconds and so on. At 2.5 seconds the clock shows 4, at 6.5 it shows 0.
// The final second ends at 7 and the still second at 8, so there is no offer at 7.9 and there is
// one at 8.4.
TEST_F(LimitTest, TheClockTicksWholeSecondsAndWarnsOverTheLastFive) {
  level.limitation = Limitation::Time;
  session->state.timeLeft = 7;
  session->StartRoutine(session->limits.TimeLimitation());
  EXPECT_EQ(session->state.timeLeft, 6);
  Run(2.5);
  EXPECT_EQ(session->state.timeLeft, 4);
  EXPECT_EQ(Played("TimeWarning"), 2) << "at 5 and 4";
  Run(4);
  EXPECT_EQ(session->state.timeLeft, 0);
  EXPECT_EQ(Played("TimeWarning"), 6) << "from 5 down to 0";
  Run(1.4);
  EXPECT_FALSE(session->state.wait) << "the last second runs out, then the board has been still for one";
  Run(0.5);
  EXPECT_TRUE(session->state.wait);
  EXPECT_EQ(session->state.overCount, 1);
  EXPECT_EQ(Played("NoMoreMoves"), 1) << "shown at once without an advertisement";

  // The routine takes up ticking again after the refill. The checks leave a range, since only one
  // or two ticks are expected in 1.6 seconds.
  Profile().SetItem("time", 1);
  session->limits.AddExtraTime();
  EXPECT_EQ(session->state.timeLeft, 15);
  Run(1.6);
  EXPECT_LT(session->state.timeLeft, 15);
  EXPECT_GE(session->state.timeLeft, 13);
  EXPECT_FALSE(session->state.limitationRoutineIsOver);
}

// At half speed not even the first second is taken. Once the target routine is over the watcher
// ends with at most one more tick, and outOfLimit stays false because the clock had not run out.
TEST_F(LimitTest, TheClockStopsAtAnotherGameSpeedAndForGoodWithTheGoal) {
  level.limitation = Limitation::Time;
  session->state.timeLeft = 30;
  engine::Time::SetTimeScale(0.5f);
  session->StartRoutine(session->limits.TimeLimitation());
  Run(3);
  EXPECT_EQ(session->state.timeLeft, 30);

  engine::Time::SetTimeScale(1);
  Run(2);
  EXPECT_EQ(session->state.timeLeft, 28);
  session->state.targetRoutineIsOver = true;
  Run(2.1);
  EXPECT_GE(session->state.timeLeft, 27);
  EXPECT_TRUE(session->state.limitationRoutineIsOver);
  EXPECT_FALSE(session->state.outOfLimit) << "time was left";
}

// A shop, the offer, the pause page or the level's banner up: the clock stands still, and
// runs on from where it stood once they have gone.
TEST_F(LimitTest, TheClockStandsStillUnderAPausingOverlay) {
  level.limitation = Limitation::Time;
  session->state.timeLeft = 30;
  session->StartRoutine(session->limits.TimeLimitation());
  Run(1.5);
  EXPECT_EQ(session->state.timeLeft, 28);
  engine::Object& shop = engine::Scene::Create("Shop");
  shop.Add<GamePauseObject>();
  Run(5);
  EXPECT_EQ(session->state.timeLeft, 28);
  // Switching the object off is enough to lift the pause; it need not be destroyed.
  shop.SetActive(false);
  Run(0.4);
  EXPECT_EQ(session->state.timeLeft, 28) << "the half second before the shop opened counts";
  Run(0.2);
  EXPECT_EQ(session->state.timeLeft, 27);
  Run(1);
  EXPECT_EQ(session->state.timeLeft, 26);
}

// The single second is taken at the start; it then has to run out and the board be still for
// another, so the offer is up by 2.3 seconds. Declining ends the limit within 1.6 seconds, as on a
// moves level.
TEST_F(LimitTest, DecliningMoreTimeEndsTheLimit) {
  level.limitation = Limitation::Time;
  session->state.timeLeft = 1;
  session->StartRoutine(session->limits.TimeLimitation());
  Run(2.3);
  ASSERT_TRUE(session->state.wait);
  session->limits.Continue();
  Run(1.6);
  EXPECT_TRUE(session->state.outOfLimit);
  EXPECT_TRUE(session->state.limitationRoutineIsOver);
}

// One offer with an advertisement ready to show, and how often the offer's sound has been played
// before and after that advertisement is closed.
struct AdCase {
  const char* what;
  Limitation limitation;
  int overCount;  // limits run out before this one
  bool ad;
  int offersBeforeClose;  // "NoMoreMoves" sounds while the advertisement is open
  int offersAfterClose;
};

// Moves and time alternate in opposite step: with overCount at 0 the time level shows the
// advertisement and the moves level does not, with 1 it is the other way round. On a moves level
// the offer sounds under the advertisement and again after it; on a time level it waits for the
// close.
TEST_F(LimitTest, AFullScreenAdvertisementComesWithEveryOtherOffer) {
  const std::vector<AdCase> cases{
      {"moves, first", Limitation::Moves, 0, false, 1, 1},
      {"moves, second: the page is up under it and again after", Limitation::Moves, 1, true, 1, 2},
      {"time, first: the page comes after it", Limitation::Time, 0, true, 0, 1},
      {"time, second", Limitation::Time, 1, false, 1, 1},
  };
  for (const AdCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to exist before the request below, and Release comes while it is still in scope.
    engine::ScriptedAds ads;
    InterstitialAd::RequestAds();
    ASSERT_TRUE(InterstitialAd::IsLoad());
    level.limitation = c.limitation;
    session->state.overCount = c.overCount;
    // Both counters are set so that either watcher can be started; the moves are then dropped to 0
    // by hand, while the clock gets there by itself.
    session->state.movesCount = 1;
    session->state.timeLeft = 1;
    session->StartRoutine(c.limitation == Limitation::Moves ? session->limits.MovesLimitation() : session->limits.TimeLimitation());
    Frames(2);
    session->state.movesCount = 0;
    Run(2.5);
    ASSERT_TRUE(session->state.wait);
    EXPECT_EQ(session->state.overCount, c.overCount + 1);
    EXPECT_EQ(ads.showing(engine::AdFormat::Interstitial), c.ad);
    EXPECT_EQ(Played("NoMoreMoves"), c.offersBeforeClose);
    // Also called in the rows without an advertisement, where the number of sounds must not
    // change.
    ads.FinishShow(engine::AdFormat::Interstitial);
    EXPECT_EQ(Played("NoMoreMoves"), c.offersAfterClose);
    InterstitialAd::Release();
    TearDown();
    SetUp();
  }
}

struct ResourceCase {
  Limitation limitation;
  int movesLeft;
  float timeLeft;
  float share;
};

// The share is what is left over the level's full amount: 12 of 30 moves is 0.4, 25 of 100 seconds
// is 0.25. The other counter is filled with a value that would give a different share, so a mix-up
// shows. For the value cast to the enum in the last row the share is a full 1.
TEST_F(LimitTest, TheShareOfTheLimitLeft) {
  level.moveCount = 30;
  level.duration = 100;
  for (const ResourceCase& c : {ResourceCase{Limitation::Moves, 12, 50, 0.4f},
                                ResourceCase{Limitation::Time, 12, 25, 0.25f},
                                ResourceCase{static_cast<Limitation>(7), 12, 25, 1}}) {
    level.limitation = c.limitation;
    session->state.movesCount = c.movesLeft;
    session->state.timeLeft = c.timeLeft;
    EXPECT_FLOAT_EQ(session->limits.GetResource(), c.share) << static_cast<int>(c.limitation);
  }
}

}  // namespace
}  // namespace session_test

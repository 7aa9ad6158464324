/*
 * Tests the routines that run while a level is played, and the commands that leave it.
 * StartSession stops earlier routines and starts the level's own, which then resolve matches each
 * frame and let weed or jelly grow after a swap. The tests drive these by changing the session
 * state and chips by hand and stepping the game clock in frames of 0.02 s. The navigation tests
 * register two levels and check what PlayNextLevel, RestartLevel and Quit do, called directly or
 * through a button, and that a panel animation blocks them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../blockers/underlay_fixture.h"
#include "blockers/block.h"
#include "board/level.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "match_fixture.h"
#include "services/panel.h"
#include "session/session_button.h"
#include "session/session_register.h"

namespace {

using engine::Scene;

// Counts the frames it is resumed in, until it is stopped.
engine::Routine CountFrames(int* frames) {
  for (;;) {
    // Counts before it first waits, so the step made on starting is already one.
    ++*frames;
    co_await engine::NextFrame{};
  }
}

// Frames of 0.02 s until the game clock has reached t.
void RunTo(double t) {
  while (engine::Time::time() + 1e-6 < t) engine::Runtime::Frame(board_test::kDt);
}

// ---- the start ----

class StartSessionTest : public board_test::BoardTest {
 protected:
  void SetUp() override {
    RegisterSession();
    BoardTest::SetUp();
    session->state.movesCount = level.moveCount;  // out of moves, the level would end after a second
  }
};

TEST_F(StartSessionTest, PlaysFromAFreshShuffleFlagAndCountsTheBlocks) {
  Build(3, 1);
  // Both flags start opposite to what StartSession has to leave.
  session->state.isPlaying = false;
  session->state.isShuffle = true;
  for (int x = 0; x < 2; ++x) Scene::Create("Block_" + std::to_string(x), &CellAt(x, 0).object()).Add<Block>();
  session->StartSession(FieldTarget::Block, Limitation::Moves);
  EXPECT_TRUE(session->state.isPlaying);
  EXPECT_FALSE(session->state.isShuffle);
  EXPECT_EQ(session->state.blockCountTotal, 2);
}

TEST_F(StartSessionTest, StopsWhatRanBeforeSoARestartNeverLeavesTwoSets) {
  Build(3, 1);
  int frames = 0;
  // Runs its first step at once, so frames is 1 before StartSession stops it; three more frames
  // must not add to it.
  session->StartRoutine(CountFrames(&frames));
  session->StartSession(FieldTarget::None, Limitation::Moves);
  const size_t running = engine::Scheduler::Count();
  Frames(3);
  EXPECT_EQ(frames, 1) << "only its first step ran";

  session->StartSession(FieldTarget::None, Limitation::Moves);
  // The count after one start is the measure: a second start that left the old set running would
  // raise it.
  EXPECT_EQ(engine::Scheduler::Count(), running);
}

TEST_F(StartSessionTest, AGoalOutsideTheNineStillPlays) {
  Build(3, 1);
  // 42 matches none of the goals, yet play must still begin.
  session->StartSession(static_cast<FieldTarget>(42), Limitation::Time);
  EXPECT_TRUE(session->state.isPlaying);
}

// ---- the solution routine ----

using SolutionRoutineTest = match_test::MatchTest;

TEST_F(SolutionRoutineTest, ResolvesEachFrameInPlayEvenWhileOtherChipsMove) {
  Board({"RRGBY"});
  session->StartSession(FieldTarget::None, Limitation::Moves);
  // StartSession turned play on, so it is turned off again before the red line is made.
  session->state.isPlaying = false;
  At(2, 0)->id = 0;  // now R R R B Y
  At(2, 0)->StateChanged();
  Frames(3);
  EXPECT_FALSE(At(0, 0)->destroying) << "nothing is resolved out of play";

  At(4, 0)->move = true;
  At(4, 0)->StateChanged();
  At(4, 0)->canMove = false;  // stays on its way
  session->state.isPlaying = true;
  // One frame is enough, and the yellow chip still on its way holds nothing up.
  Frames(1);
  for (int x = 0; x < 3; ++x) EXPECT_TRUE(At(x, 0)->destroying) << x;
  EXPECT_FALSE(At(3, 0)->destroying);
  EXPECT_GT(session->state.score, 0);
}

// ---- the growth routine ----

struct GrowthKind {
  const char* name;
  bool weed;  // else jelly
};

class GrowthRoutineTest : public blockers_test::UnderlayTest, public ::testing::WithParamInterface<GrowthKind> {
 protected:
  void SetUp() override {
    RegisterSession();
    UnderlayTest::SetUp();
    session->state.movesCount = level.moveCount;
  }
  bool weed() const { return GetParam().weed; }
  // The kind in cell (0, 0) of a 3 x 1 board whose other cells hold chips; only (1, 0) can
  // be overgrown.
  void Place() {
    Board(3, 1);
    for (int x = 0; x < 3; ++x) {
      // A weed takes a cell without a chip, while jelly goes in with the chip in place.
      if (x == 0 && weed()) continue;
      // The ids 0, 1 and 2 keep the row from matching.
      Put(x, 0, x).move = false;
    }
    if (weed())
      PutWeed(0, 0);
    else
      PutJelly(0, 0);
    Frames(1);
  }
  size_t Count() const { return weed() ? Weed::all().size() : Jelly::all().size(); }
  int Seed() const { return weed() ? Weed::seed() : Jelly::seed(); }
  int LastCrush() const { return weed() ? Weed::lastWeedCrush() : Jelly::lastJellyCrush(); }
  // Stamps the latest break with the current swap, as if that swap had broken one.
  void Broken() {
    if (weed())
      Weed::lastWeedCrush() = session->state.swapEvent;
    else
      Jelly::lastJellyCrush() = session->state.swapEvent;
  }
};

TEST_P(GrowthRoutineTest, StartsOwingNothingFromTheSwapsSoFar) {
  Place();
  // As if left over from earlier play: the start has to clear the seeds and take swap 3 as already
  // settled.
  Weed::seed() = Jelly::seed() = 4;
  session->state.swapEvent = 3;
  session->StartSession(FieldTarget::None, Limitation::Moves);
  EXPECT_EQ(Seed(), 0);
  EXPECT_EQ(LastCrush(), 3);
  // Two seconds, well past the routine's one-second start.
  Frames(100);
  EXPECT_EQ(Count(), 1u) << "no swap, no growth";
}

TEST_P(GrowthRoutineTest, GrowsOnceASwapHasStoodAndTheBoardIsStill) {
  Place();
  session->StartSession(FieldTarget::None, Limitation::Moves);
  const double start = engine::Time::time();
  // Gets past the first second, which the growth routine waits out.
  RunTo(start + 1.1);

  // The swap comes with a chip kept in motion; half a second later nothing may have grown.
  ++session->state.swapEvent;
  Chip* falling = CellAt(2, 0).GetChip();
  falling->move = true;
  falling->StateChanged();
  falling->canMove = false;  // stays on its way
  const double swapped = engine::Time::time();
  RunTo(swapped + 0.5);
  EXPECT_EQ(Count(), 1u) << "waits for a still board";

  falling->move = false;
  falling->StateChanged();
  falling->canMove = true;
  const double still = engine::Time::time();
  // Short of the 0.1 s the board must stand still; by 0.2 s the growth has come, which also
  // settles swap 1.
  RunTo(still + 0.08);
  EXPECT_EQ(Count(), 1u) << "the board must stay still for 0.1 s";
  RunTo(still + 0.2);
  EXPECT_EQ(Count(), 2u);
  EXPECT_EQ(Seed(), 0);
  EXPECT_EQ(LastCrush(), 1);
}

TEST_P(GrowthRoutineTest, ASwapThatBrokeOneOwesNothing) {
  Place();
  session->StartSession(FieldTarget::None, Limitation::Moves);
  RunTo(engine::Time::time() + 1.1);
  ++session->state.swapEvent;
  // Set before the next frame, so the routine sees the swap and its break together.
  Broken();
  RunTo(engine::Time::time() + 1);
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(Seed(), 0);
}

// Runs each growth test for both kinds; the last argument makes the kind's name part of the test
// name.
INSTANTIATE_TEST_SUITE_P(Kinds, GrowthRoutineTest,
                         ::testing::Values(GrowthKind{"Jelly", false}, GrowthKind{"Weed", true}),
                         [](const auto& p) { return std::string(p.param.name); });

using BareGrowthTest = StartSessionTest;

TEST_F(BareGrowthTest, WithNoWeedAndNoJellyTheGrowthRoutineEndsAfterItsFirstSecond) {
  Build(2, 1);
  session->StartSession(FieldTarget::None, Limitation::Moves);
  // Includes the growth routine. The checks sit two frames either side of one second, and the
  // moves given in SetUp keep the level from ending then.
  const size_t running = engine::Scheduler::Count();
  const double start = engine::Time::time();
  RunTo(start + 0.96);
  EXPECT_EQ(engine::Scheduler::Count(), running);
  RunTo(start + 1.04);
  EXPECT_EQ(engine::Scheduler::Count(), running - 1);
}

// ---- navigation ----

class NavigationTest : public StartSessionTest {
 protected:
  std::vector<int> selected;  // LevelProfile::main()'s number at each level start

  void SetUp() override {
    StartSessionTest::SetUp();
    // Two levels only, which makes 2 the last one for the tests below.
    for (int n = 1; n <= 2; ++n) {
      LevelProfile record;
      record.level = n;
      ASSERT_TRUE(Level::Register(std::move(record)));
    }
    Level::onLevelSelected() = [this] { selected.push_back(LevelProfile::main()->level); };
  }
  void TearDown() override {
    StartSessionTest::TearDown();
  }
  void PlayLevel(int n) {
    // Points main at the registered record, so that the level after this one can be told from its
    // number.
    LevelProfile::main() = &Level::all().at(n);
    Build(3, 3);
    session->StartSession(FieldTarget::None, Limitation::Moves);
  }
};

TEST_F(NavigationTest, NextLevelRemovesTheBoardAndLoadsTheLevelAfterThisOne) {
  PlayLevel(1);
  session->PlayNextLevel();
  EXPECT_FALSE(session->state.isPlaying);
  EXPECT_EQ(Cell::folder().get(), nullptr);
  EXPECT_EQ(selected, std::vector<int>{2});
  EXPECT_EQ(LevelProfile::main(), &Level::all().at(2));
}

TEST_F(NavigationTest, NextLevelAfterTheLastEndsPlayAndLoadsNothing) {
  PlayLevel(2);
  session->PlayNextLevel();
  // Lets the removal of the board finish before it is looked for by name.
  Frames(2);
  EXPECT_FALSE(session->state.isPlaying);
  EXPECT_EQ(Scene::Find("Cells"), nullptr);
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(LevelProfile::main(), &Level::all().at(2));
  EXPECT_EQ(engine::Scheduler::Count(), 0u) << "every routine of the level has stopped";
}

TEST_F(NavigationTest, RestartLoadsTheSameLevel) {
  PlayLevel(1);
  session->RestartLevel();
  EXPECT_FALSE(session->state.isPlaying);
  EXPECT_EQ(Cell::folder().get(), nullptr);
  EXPECT_EQ(selected, std::vector<int>{1});
}

TEST_F(NavigationTest, QuitLeavesABoardTheCameraDoesNotShow) {
  PlayLevel(1);
  session->Quit();
  EXPECT_FALSE(session->state.isPlaying);
  // 0.8 s, to show that the board is not removed later either.
  Frames(40);
  EXPECT_NE(Scene::Find("Cells"), nullptr);
  EXPECT_TRUE(selected.empty());
}

struct ButtonCase {
  const char* command;
  std::vector<int> started;  // levels started by the click
  bool playing;              // after the click
  bool logged;               // an unknown command is named in the log
};

class SessionButtonTest : public NavigationTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SessionButtonTest, RunsItsCommandOnClick) {
  const ButtonCase& c = GetParam();
  PlayLevel(1);
  engine::Log::Capture log;
  engine::Object& o = Scene::Create("Button");
  // Inactive until the command is set, so the button component wakes with it.
  o.SetActive(false);
  engine::Button& button = o.Add<engine::Button>();
  o.Add<SessionButton>().command = c.command;
  o.SetActive(true);
  button.Press();
  EXPECT_EQ(selected, c.started);
  EXPECT_EQ(session->state.isPlaying, c.playing);
  // Jump is no command: it leaves play as it is and only gets a line in the log.
  EXPECT_EQ(log.Contains("unknown command 'Jump'"), c.logged);
}

INSTANTIATE_TEST_SUITE_P(Commands, SessionButtonTest,
                         ::testing::Values(ButtonCase{"PlayNextLevel", {2}, false, false},
                                           ButtonCase{"RestartLevel", {1}, false, false},
                                           ButtonCase{"Quit", {}, false, false},
                                           ButtonCase{"Jump", {}, true, true}),
                         [](const auto& p) { return std::string(p.param.command); });

struct Command {
  const char* name;
  std::function<void(SessionAssistant&)> run;
};

class DroppedCommandTest : public NavigationTest, public ::testing::WithParamInterface<Command> {};

TEST_P(DroppedCommandTest, IsDroppedWhileAPanelAnimates) {
  PlayLevel(1);
  const size_t running = engine::Scheduler::Count();
  // Stands for a panel in mid-animation. It ends before the frames run, so a command that was
  // merely put off would show itself there.
  Panel::uiAnimation() = 1;
  GetParam().run(*session);
  Panel::uiAnimation() = 0;
  Frames(2);
  EXPECT_TRUE(session->state.isPlaying);
  EXPECT_NE(Cell::folder().get(), nullptr);
  // An unchanged count shows that the level's routines were not stopped.
  EXPECT_EQ(engine::Scheduler::Count(), running);
  EXPECT_TRUE(selected.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, DroppedCommandTest,
                         ::testing::Values(Command{"PlayNextLevel", [](SessionAssistant& s) { s.PlayNextLevel(); }},
                                           Command{"RestartLevel", [](SessionAssistant& s) { s.RestartLevel(); }},
                                           Command{"Quit", [](SessionAssistant& s) { s.Quit(); }}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

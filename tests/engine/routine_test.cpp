/*
 * Starts coroutines owned by a component, steps a headless platform frame by frame and checks when
 * each one resumes. The routines append tags to g_log, many with the frame number, and the tests
 * compare that log, so order and timing are checked together. StartRoutine runs a routine up to
 * its first wait, which is why entries can be there before any frame has run. The log is a global
 * shared by the tests, so the fixture empties it before each one and shuts the runtime down
 * afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "platform/headless/headless_platform.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

struct Runner : Component {
  Routine Frames(std::string tag, int n) {
    // The last entry is followed by one more wait. With n = 2 the entry 0 comes at the start, 1 in
    // the first frame, and the routine returns only in the second.
    for (int i = 0; i < n; ++i) {
      g_log.push_back(tag + std::to_string(i));
      co_await NextFrame{};
    }
  }
  Routine Waits(double seconds) {
    co_await Seconds{seconds};
    g_log.push_back("scaled@" + std::to_string(Time::frameCount()));
  }
  Routine RealWaits(double seconds) {
    co_await RealSeconds{seconds};
    g_log.push_back("real@" + std::to_string(Time::frameCount()));
  }
  Routine Child() {
    g_log.push_back("child-start");
    co_await NextFrame{};
    g_log.push_back("child-end");
  }
  Routine Parent() {
    g_log.push_back("parent-start");
    co_await Child();
    g_log.push_back("parent-end@" + std::to_string(Time::frameCount()));
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  Routine CatchesChild() {
    try {
      co_await Throws();
    } catch (const std::exception& e) {
      g_log.push_back(std::string("caught ") + e.what());
    }
  }
  Routine UntilFlag(bool* flag) {
    // The lambda copies the pointer, not the bool, so it sees later changes, and the bool has to
    // outlive the wait.
    co_await Until{[flag] { return *flag; }};
    g_log.push_back("until@" + std::to_string(Time::frameCount()));
  }
  Routine EndOfFrameOnce() {
    co_await EndOfFrame{};
    g_log.push_back("eof@" + std::to_string(Time::frameCount()));
  }
  Routine StopsItself() {
    co_await NextFrame{};
    StopAllRoutines();
    g_log.push_back("after-stop");  // the routine runs on until it next waits
    co_await NextFrame{};
    g_log.push_back("never");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    runner = &Scene::Create("runner").Add<Runner>();
  }
  void TearDown() override { Runtime::Shutdown(); }
  // As a member it exists before SetUp creates objects and is destroyed after TearDown, so the
  // shutdown still has its platform.
  platform::HeadlessPlatform hp;
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, StartRunsToFirstWaitThenOncePerFrameInStartOrder) {
  runner->StartRoutine(runner->Frames("a", 3));
  runner->StartRoutine(runner->Frames("b", 3));
  EXPECT_EQ(g_log, (std::vector<std::string>{"a0", "b0"}));
  hp.Step();
  hp.Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2"}));
}

TEST_F(RoutineTest, SecondsFollowScaledTimeAndPauseAtScaleZero) {
  runner->StartRoutine(runner->Waits(0.5));
  runner->StartRoutine(runner->RealWaits(0.5));
  Time::SetTimeScale(0);
  // At 1/60 s a frame, 0.5 s of real time is over in frame 30. The scaled wait gains nothing in
  // these 40 frames and still needs its full 30 once the scale is 1 again, hence frame 40 + 30 =
  // 70.
  hp.Run(40);
  EXPECT_EQ(g_log, (std::vector<std::string>{"real@30"})) << "unscaled time goes on while paused";
  Time::SetTimeScale(1);
  hp.Run(40);
  EXPECT_EQ(g_log.size(), 2u);
  EXPECT_EQ(g_log[1], "scaled@70");
}

TEST_F(RoutineTest, NestedRoutineResumesParentInTheStepItFinishes) {
  runner->StartRoutine(runner->Parent());
  EXPECT_EQ(g_log, (std::vector<std::string>{"parent-start", "child-start"}));
  hp.Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end@1"}));
  EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(RoutineTest, UntilIsCheckedFromTheNextFrame) {
  // The condition already holds at the start, yet the log stays empty until a frame has run:
  // starting the routine does not test it.
  bool flag = true;
  runner->StartRoutine(runner->UntilFlag(&flag));
  EXPECT_TRUE(g_log.empty());
  hp.Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"until@1"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterUpdateInTheSameFrame) {
  struct StartsInUpdate : Component {
    Runner* runner = nullptr;
    bool done = false;
    void Update() override {
      // The routine starts in the middle of frame 1 and logs frame 1 as well, so an end-of-frame
      // wait begun during Update is not put off to the next frame.
      if (!done) runner->StartRoutine(runner->EndOfFrameOnce());
      done = true;
    }
  };
  Scene::Create("s").Add<StartsInUpdate>().runner = runner;
  hp.Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"eof@1"}));
}

TEST_F(RoutineTest, RemovingTheOwnerEndsItsRoutinesAtTheEndOfTheFrame) {
  RoutineHandle h = runner->StartRoutine(runner->Frames("a", 100));
  // Destroy only marks the object here. The handle keeps running until the removal is carried out
  // at the end of the frame, and that gives the routine one more turn, a1.
  Scene::Destroy(runner->object());
  EXPECT_TRUE(h.running());
  hp.Step();
  EXPECT_FALSE(h.running());
  EXPECT_EQ(Scheduler::Count(), 0u);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a0", "a1"})) << "it still ran in the frame of the removal";
}

TEST_F(RoutineTest, DeactivatingTheOwnerEndsItsRoutinesAtOnce) {
  RoutineHandle h = runner->StartRoutine(runner->Frames("a", 100));
  // Unlike a removal, this takes effect without a frame in between. A later start on the inactive
  // object gives a handle that is not running, plus a log line.
  runner->object().SetActive(false);
  EXPECT_FALSE(h.running());
  Log::Capture cap;
  EXPECT_FALSE(runner->StartRoutine(runner->Frames("b", 1)).running());
  EXPECT_TRUE(cap.Contains("inactive"));
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideARoutine) {
  runner->StartRoutine(runner->StopsItself());
  // Started second, so it comes after the stopping routine in the walk: x0 is logged at the start,
  // and the stop in frame 1 reaches it before x1 could be.
  runner->StartRoutine(runner->Frames("x", 5));
  hp.Run(3);
  EXPECT_EQ(g_log, (std::vector<std::string>{"x0", "after-stop"}));
  EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(RoutineTest, StopOneRoutineByHandle) {
  RoutineHandle a = runner->StartRoutine(runner->Frames("a", 5));
  runner->StartRoutine(runner->Frames("b", 2));
  a.Stop();
  hp.Run(3);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a0", "b0", "b1"}));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndTheFrameGoesOn) {
  Log::Capture cap;
  runner->StartRoutine(runner->Throws());
  runner->StartRoutine(runner->Frames("ok", 3));
  hp.Run(3);
  EXPECT_TRUE(cap.Contains("Routine on runner failed: boom"));
  EXPECT_EQ(g_log, (std::vector<std::string>{"ok0", "ok1", "ok2"}));
}

TEST_F(RoutineTest, ChildErrorReachesTheParent) {
  runner->StartRoutine(runner->CatchesChild());
  hp.Run(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"caught boom"}));
}

TEST_F(RoutineTest, WaitForAnotherStartedRoutine) {
  struct Waiter : Component {
    Routine WaitOn(RoutineHandle other) {
      co_await WaitFor{other};
      g_log.push_back("other done@" + std::to_string(Time::frameCount()));
    }
  };
  // It logs o1 in frame 1 and returns in frame 2. The waiter started after it and so is resumed in
  // that same frame.
  RoutineHandle other = runner->StartRoutine(runner->Frames("o", 2));
  auto& w = Scene::Create("w").Add<Waiter>();
  w.StartRoutine(w.WaitOn(other));
  hp.Run(4);
  EXPECT_EQ(g_log, (std::vector<std::string>{"o0", "o1", "other done@2"})) << "resumed in the walk in which the other one ended";
}

}  // namespace

// Workers with a stand-in play: records come back in task order whatever the number and
// kind of workers, exact to the bit; a worker process that dies marks its play and no other;
// a worker thread plays in a world of its own that the pool's preparation has set up.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "bot_workers.h"
#include "engine/random.h"
#include "engine/world.h"

namespace {

using bot::End;
using bot::PlayRecord;
using bot::Task;

// Level by level, with seeds from 100 upwards: Tasks(3, 7) gives 21 tasks, seeds 100 to 106 for
// each level.
std::vector<Task> Tasks(int levels, int seeds) {
  std::vector<Task> tasks;
  for (int level = 1; level <= levels; ++level)
    for (int s = 0; s < seeds; ++s) tasks.push_back({level, static_cast<uint64_t>(100 + s), bot::Policy::Random});
  return tasks;
}

// Depends on the task alone, so a test can call it again to get the record a worker should have
// returned.
PlayRecord FakePlay(const Task& t) {
  PlayRecord r;
  r.end = t.seed % 2 ? End::Win : End::Lose;
  r.stars = static_cast<int>(t.seed % 4);
  r.score = t.level * 1000 + static_cast<int>(t.seed);
  r.left = 1.0 / 3.0 * t.level;  // not exact in decimal
  r.seconds = 0.1 * static_cast<double>(t.seed);
  // A tab and a line break inside the text must not split or shift a record on its way back. They
  // arrive as spaces, from threads as well as processes.
  r.detail = t.level == 2 ? "a\tb\nc" : "";
  return r;
}

bot::Pool PoolOf(bot::Workers kind, int jobs) {
  bot::Pool pool;
  pool.kind = kind;
  pool.jobs = jobs;
  return pool;
}

TEST(BotWorkers, SameRecordsInTaskOrderForAnyNumberAndKindOfWorkers) {
  const std::vector<Task> tasks = Tasks(3, 7);
  // Of the numbers of jobs, 40 is more than the 21 tasks, so some workers have nothing to do.
  for (bot::Workers kind : {bot::Workers::Threads, bot::Workers::Processes})
  for (int jobs : {1, 3, 40}) {
    // Holds the latest count reported by the progress callback, which has to end at the number of
    // tasks.
    size_t last = 0;
    const std::vector<PlayRecord> got =
        bot::RunTasks(tasks, PoolOf(kind, jobs), FakePlay, [&](size_t done) { last = done; });
    ASSERT_EQ(got.size(), tasks.size());
    EXPECT_EQ(last, tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) {
      const PlayRecord want = FakePlay(tasks[i]);
      EXPECT_EQ(got[i].task.level, tasks[i].level);
      EXPECT_EQ(got[i].task.seed, tasks[i].seed);
      EXPECT_EQ(got[i].end, want.end);
      EXPECT_EQ(got[i].stars, want.stars);
      EXPECT_EQ(got[i].score, want.score);
      EXPECT_EQ(got[i].left, want.left);  // exact
      EXPECT_EQ(got[i].seconds, want.seconds);
      EXPECT_EQ(got[i].detail, tasks[i].level == 2 ? "a b c" : "");
    }
  }
}

TEST(BotWorkers, AWorkerThatDiesMarksItsPlayAndTheRestArePlayed) {
  const std::vector<Task> tasks = Tasks(2, 6);
  auto dies = [](const Task& t) {
    // SIGKILL cannot be caught, so the worker gets no chance to report. It ends a whole process,
    // which is why this test uses no threads: the test itself would die.
    if (t.level == 1 && (t.seed == 102 || t.seed == 103)) std::raise(SIGKILL);
    return FakePlay(t);
  };
  // With one job the two deaths come one after the other, and the plays left over need a new
  // worker each time.
  for (int jobs : {1, 2}) {
    const std::vector<PlayRecord> got = bot::RunTasks(tasks, PoolOf(bot::Workers::Processes, jobs), dies);
    ASSERT_EQ(got.size(), tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) {
      const bool killed = tasks[i].level == 1 && (tasks[i].seed == 102 || tasks[i].seed == 103);
      if (killed) {
        EXPECT_EQ(got[i].end, End::Crashed) << i;
        EXPECT_NE(got[i].detail.find("signal 9"), std::string::npos) << got[i].detail;
      } else {
        EXPECT_EQ(got[i].score, FakePlay(tasks[i]).score) << i;
      }
    }
  }
}

// Compares the generators' whole inner state, so a single draw more or less shows up.
bool SameState(const engine::Random::State& a, const engine::Random::State& b) {
  return std::equal(std::begin(a.s), std::end(a.s), std::begin(b.s));
}

TEST(BotWorkers, EachThreadPlaysInAWorldOfItsOwnThatThePoolPrepared) {
  const std::vector<Task> tasks = Tasks(4, 6);
  engine::World* const mine = &engine::World::Current();
  engine::Random::Seed(7);  // this world's draws, which no worker may see or move
  bot::Pool pool = PoolOf(bot::Workers::Threads, 3);
  pool.prepare = [] { engine::Random::Seed(99); };
  auto play = [&](const Task& t) {
    PlayRecord r = FakePlay(t);
    // FakePlay draws nothing, so every play on a thread, not just its first, should find the state
    // exactly as seed 99 leaves it.
    const bool prepared = SameState(engine::Random::GetState(), engine::RandomGenerator(99).state);
    // The finding travels back in the record and is checked on the main thread.
    r.detail = &engine::World::Current() != mine && prepared ? "own" : "shared";
    return r;
  };
  for (const PlayRecord& r : bot::RunTasks(tasks, pool, play)) EXPECT_EQ(r.detail, "own");
  EXPECT_EQ(&engine::World::Current(), mine);
  // Still as seeded with 7: neither the preparation nor a play has touched this world's generator.
  EXPECT_TRUE(SameState(engine::Random::GetState(), engine::RandomGenerator(7).state));
}

TEST(BotWorkers, APlayThatThrowsOnAThreadIsMarkedAndTheRestArePlayed) {
  const std::vector<Task> tasks = Tasks(2, 4);
  auto throws = [](const Task& t) {
    // An exception that left a thread would end the whole program, so the pool has to catch it and
    // turn its text into the record's detail.
    if (t.level == 2 && t.seed == 101) throw std::runtime_error("no board");
    return FakePlay(t);
  };
  const std::vector<PlayRecord> got = bot::RunTasks(tasks, PoolOf(bot::Workers::Threads, 2), throws);
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (tasks[i].level == 2 && tasks[i].seed == 101) {
      EXPECT_EQ(got[i].end, End::Crashed);
      EXPECT_EQ(got[i].detail, "the play threw: no board");
    } else {
      EXPECT_EQ(got[i].score, FakePlay(tasks[i]).score) << i;
    }
  }
}

}  // namespace

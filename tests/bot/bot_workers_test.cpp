// Worker processes with a stand-in play: records come back in task order whatever the
// number of workers, exact to the bit, and a worker that dies marks its play and no other.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "bot_workers.h"

namespace {

using bot::End;
using bot::PlayRecord;
using bot::Task;

// Lays the tasks out level by level with seeds counting up from 100, so Tasks(3, 7) gives 21
// tasks, seeds 100 to 106 for each level. Both tests match records to tasks by index alone.
std::vector<Task> Tasks(int levels, int seeds) {
  std::vector<Task> tasks;
  for (int level = 1; level <= levels; ++level)
    for (int s = 0; s < seeds; ++s) tasks.push_back({level, static_cast<uint64_t>(100 + s), bot::Policy::Random});
  return tasks;
}

// The record depends on nothing but the task, so a test can work out the expected record itself
// instead of fetching it from a worker. Level 2 with seed 101 gives a win, 1 star and a score of
// 2101.
PlayRecord FakePlay(const Task& t) {
  PlayRecord r;
  r.end = t.seed % 2 ? End::Win : End::Lose;
  r.stars = static_cast<int>(t.seed % 4);
  r.score = t.level * 1000 + static_cast<int>(t.seed);
  r.left = 1.0 / 3.0 * t.level;  // not exact in decimal
  r.seconds = 0.1 * static_cast<double>(t.seed);
  // Level 2 carries a tab and a line break, which come back as spaces: "a b c".
  r.detail = t.level == 2 ? "a\tb\nc" : "";
  return r;
}

TEST(BotWorkers, SameRecordsInTaskOrderForAnyNumberOfWorkers) {
  const std::vector<Task> tasks = Tasks(3, 7);
  // 40 is more workers than there are tasks (21).
  for (int jobs : {1, 3, 40}) {
    size_t last = 0;
    const std::vector<PlayRecord> got = bot::RunTasks(tasks, jobs, FakePlay, [&](size_t done) { last = done; });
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
    // SIGKILL cannot be caught, so the worker ends without handing back a record. The two seeds
    // are neighbours in task order: with one job, the play right after a death dies too.
    if (t.level == 1 && (t.seed == 102 || t.seed == 103)) std::raise(SIGKILL);
    return FakePlay(t);
  };
  for (int jobs : {1, 2}) {
    const std::vector<PlayRecord> got = bot::RunTasks(tasks, jobs, dies);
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

}  // namespace

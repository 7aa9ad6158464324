#pragma once
// Plays side by side. By default each worker is a thread with a game world of its own
// (engine::World): the plays share the process and its read-only registries, nothing else.
// Worker processes remain for isolation: a play that crashes takes only its process down,
// so the soak uses them. Each worker plays its share and its records come back in task
// order, the same for any number and kind of workers.
#include <cstddef>
#include <functional>
#include <vector>

#include "bot_play.h"

namespace bot {

enum class Workers { Threads, Processes };

struct Pool {
  Workers kind = Workers::Threads;
  int jobs = 1;
  // Threads: run on each worker thread in its fresh world before its first play (the bot
  // loads the pack there). Processes are forked from this one and inherit its world.
  std::function<void()> prepare;
};

// Plays every task (with `play`, PlayOne in the bot) on the pool's workers and returns the
// records in task order. A worker process that dies leaves its play marked Crashed (with the
// signal) and a new worker takes the rest of its share; on a thread, a play that throws is
// marked Crashed with what it threw. `progress` hears the count of records in so far, one
// call at a time.
using PlayFn = std::function<PlayRecord(const Task&)>;
std::vector<PlayRecord> RunTasks(const std::vector<Task>& tasks, const Pool& pool, const PlayFn& play,
                                 const std::function<void(size_t)>& progress = {});

}  // namespace bot

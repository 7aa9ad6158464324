#pragma once
// Plays on worker processes. The runtime keeps one game per process (its scene, its
// registries, its random), so plays run side by side in forked workers rather than threads;
// each worker plays its share in-process and sends its records back through a pipe.
#include <cstddef>
#include <functional>
#include <vector>

#include "bot_play.h"

namespace bot {

// Plays every task (with `play`, PlayOne in the bot) on `jobs` workers forked from this process (the pack is loaded) and
// returns the records in task order, the same for any number of workers. A worker that
// dies leaves its play marked Crashed (with the signal) and a new worker takes the rest of
// its share. `progress` hears the count of records in so far.
using PlayFn = std::function<PlayRecord(const Task&)>;
std::vector<PlayRecord> RunTasks(const std::vector<Task>& tasks, int jobs, const PlayFn& play,
                                 const std::function<void(size_t)>& progress = {});

}  // namespace bot

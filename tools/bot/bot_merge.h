#pragma once
// Shards of one run, played anywhere, added into the result of a single run over all their
// plays: the same pack and policy, levels and seeds split any way.
#include <string>
#include <vector>

#include "bot_json.h"
#include "engine/result.h"

namespace bot {

// A run as ToJson printed it; a broken file or field is one error line naming both.
engine::Result<RunSummary> ReadRun(const std::string& path);

// The shards added up; they must share pack and policy. The seed is the lowest shard's,
// the plays per second those of all the plays one after another.
engine::Result<RunSummary> Merge(const std::vector<RunSummary>& shards, const std::vector<std::string>& names);

}  // namespace bot

#pragma once
// Shards of one run, played anywhere, added into the result of a single run over all their
// plays: the same pack and policy, levels and seeds split any way, no play in two shards.
#include <string>
#include <vector>

#include "bot_json.h"
#include "engine/result.h"

namespace bot {

// A run as ToJson printed it; a broken file or field is one error line naming both. Every
// count is checked against the others (the stars add up to the plays, a level is given
// once), as a merge that added a damaged shard would print figures nobody played.
engine::Result<RunSummary> ReadRun(const std::string& path);
// The same from text; `name` names it in the error line.
engine::Result<RunSummary> ReadRunText(const std::string& text, const std::string& name);

// The shards added up; they must share pack and policy, and no level's seeds may overlap
// (a shard given twice, or run twice with the same --seed). The seed is the lowest shard's,
// the plays per second those of all the plays one after another.
engine::Result<RunSummary> Merge(const std::vector<RunSummary>& shards, const std::vector<std::string>& names);

}  // namespace bot

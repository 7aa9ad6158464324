#include "bot_merge.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/json.h"

namespace bot {
namespace {

using Json = engine::Json;

// Reads one field or throws a line naming its path.
template <class T>
T Field(const Json& o, const char* key, const std::string& where) {
  if (!o.is_object() || !o.contains(key)) throw std::runtime_error(where + "." + key + ": missing");
  const Json& v = o.at(key);
  try {
    if constexpr (std::is_integral_v<T>) {
      if (!v.is_number_integer()) throw std::runtime_error("");
    }
    return v.get<T>();
  } catch (const std::exception&) {
    throw std::runtime_error(where + "." + key + ": " + engine::DescribeJson(v) + " is not the expected kind");
  }
}

LevelStats ReadLevel(const Json& o, const std::string& where) {
  LevelStats s;
  s.level = Field<int>(o, "level", where);
  s.plays = Field<int>(o, "plays", where);
  s.wins = Field<int>(o, "wins", where);
  s.stars = Field<std::array<int, 4>>(o, "stars", where);
  s.stuck = Field<std::vector<uint64_t>>(o, "stuck", where);
  s.scores = Field<std::vector<int>>(o, "scores", where);
  s.leftMicros = Field<int64_t>(o, "leftOnWinMicros", where);
  s.secondsMicros = Field<int64_t>(o, "secondsMicros", where);
  if (s.plays < 0 || s.wins < 0 || s.wins > s.plays || static_cast<int>(s.scores.size()) != s.plays)
    throw std::runtime_error(where + ": plays, wins and scores do not agree");
  Finish(s);
  return s;
}

}  // namespace

engine::Result<RunSummary> ReadRun(const std::string& path) {
  TRY(const Json& j, engine::LoadJsonFile(path));
  try {
    RunSummary run;
    run.pack = Field<std::string>(j, "pack", path + ": $");
    const std::string policy = Field<std::string>(j, "policy", path + ": $");
    if (policy == "best") run.policy = Policy::Best;
    else if (policy == "random") run.policy = Policy::Random;
    else throw std::runtime_error(path + ": $.policy: '" + policy + "' is neither best nor random");
    run.seed = Field<uint64_t>(j, "seed", path + ": $");
    const auto levels = Field<std::vector<Json>>(j, "levels", path + ": $");
    for (size_t i = 0; i < levels.size(); ++i)
      run.levels.push_back(ReadLevel(levels[i], path + ": $.levels[" + std::to_string(i) + "]"));
    if (j.contains("faults")) {
      const auto faults = Field<std::vector<Json>>(j, "faults", path + ": $");
      for (size_t i = 0; i < faults.size(); ++i) {
        const std::string where = path + ": $.faults[" + std::to_string(i) + "]";
        PlayRecord r;
        r.task = {Field<int>(faults[i], "level", where), Field<uint64_t>(faults[i], "seed", where), run.policy};
        r.end = End::Failed;
        r.detail = Field<std::string>(faults[i], "fault", where);
        run.faults.push_back(std::move(r));
      }
    }
    run.playsPerSecond = Field<double>(j, "playsPerSecond", path + ": $");
    return run;
  } catch (const std::exception& e) {
    return engine::Error{e.what()};
  }
}

engine::Result<RunSummary> Merge(const std::vector<RunSummary>& shards, const std::vector<std::string>& names) {
  if (shards.empty()) return engine::Error{"nothing to merge"};
  RunSummary out;
  out.pack = shards[0].pack;
  out.policy = shards[0].policy;
  out.seed = shards[0].seed;
  std::map<int, LevelStats> levels;
  double busySeconds = 0;
  int plays = 0;
  for (size_t i = 0; i < shards.size(); ++i) {
    const RunSummary& s = shards[i];
    if (s.pack != out.pack)
      return engine::Error{names[i] + ": pack '" + s.pack + "' is not '" + out.pack + "' of " + names[0]};
    if (s.policy != out.policy)
      return engine::Error{names[i] + ": policy " + PolicyName(s.policy) + " is not " + PolicyName(out.policy) +
                           " of " + names[0]};
    out.seed = std::min(out.seed, s.seed);
    int shardPlays = 0;
    for (const LevelStats& l : s.levels) {
      shardPlays += l.plays;
      auto [it, fresh] = levels.try_emplace(l.level, l);
      if (!fresh) Add(it->second, l);
    }
    plays += shardPlays;
    if (s.playsPerSecond > 0) busySeconds += shardPlays / s.playsPerSecond;
    out.faults.insert(out.faults.end(), s.faults.begin(), s.faults.end());
  }
  for (auto& [level, stats] : levels) out.levels.push_back(std::move(stats));
  std::ranges::stable_sort(out.faults, [](const PlayRecord& a, const PlayRecord& b) {
    return a.task.level != b.task.level ? a.task.level < b.task.level : a.task.seed < b.task.seed;
  });
  out.playsPerSecond = busySeconds > 0 ? plays / busySeconds : 0;
  return out;
}

}  // namespace bot

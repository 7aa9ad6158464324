#include "bot_json.h"

#include <cmath>

#include "engine/json.h"

namespace bot {
namespace {

using Out = nlohmann::ordered_json;

// The scale is a power of ten: 0.85714 with 1e4 becomes 0.8571.
double Round(double v, double scale) { return std::round(v * scale) / scale; }

// A pack's file name, or a fault's text from a broken pack, may hold any bytes; JSON holds
// only UTF-8, so a stray byte prints as U+FFFD instead of stopping the program.
std::string Dump(const Out& o) { return o.dump(2, ' ', false, Out::error_handler_t::replace); }

Out Level(const LevelStats& s) {
  Out o = Out::object();
  o["level"] = s.level;
  o["plays"] = s.plays;
  o["wins"] = s.wins;
  o["passRate"] = Round(s.passRate, 1e4);
  o["passRateLow"] = Round(s.interval.low, 1e4);
  o["passRateHigh"] = Round(s.interval.high, 1e4);
  o["stars"] = s.stars;
  o["score"] = Out{{"p10", s.p10}, {"p50", s.p50}, {"p90", s.p90}};
  // Null rather than 0 when there was no win, since 0 left is a real result.
  o["leftOnWin"] = s.leftOnWin ? Out(Round(*s.leftOnWin, 100)) : Out(nullptr);
  o["seconds"] = Round(s.seconds, 100);
  o["stuck"] = s.stuck;
  // What an exact merge of shards needs: percentiles and means do not add up.
  o["scores"] = s.scores;
  o["leftOnWinMicros"] = s.leftMicros;
  o["secondsMicros"] = s.secondsMicros;
  return o;
}

// A null detailKey leaves the detail out, as for stuck plays.
Out Play(const PlayRecord& r, const char* detailKey) {
  Out o = Out::object();
  o["level"] = r.task.level;
  o["seed"] = r.task.seed;
  o["policy"] = PolicyName(r.task.policy);
  if (detailKey) o[detailKey] = r.detail;
  return o;
}

Out Plays(const std::vector<PlayRecord>& records, const char* detailKey) {
  Out list = Out::array();
  for (const PlayRecord& r : records) list.push_back(Play(r, detailKey));
  return list;
}

}  // namespace

std::string ToJson(const RunSummary& run) {
  Out o = Out::object();
  o["pack"] = run.pack;
  o["policy"] = PolicyName(run.policy);
  o["seed"] = run.seed;
  Out levels = Out::array();
  for (const LevelStats& s : run.levels) levels.push_back(Level(s));
  o["levels"] = std::move(levels);
  if (!run.faults.empty()) o["faults"] = Plays(run.faults, "fault");
  o["playsPerSecond"] = Round(run.playsPerSecond, 100);
  return Dump(o);
}

std::string ToJson(const SoakSummary& soak) {
  Out o = Out::object();
  o["pack"] = soak.pack;
  o["seed"] = soak.seed;
  o["policies"] = {"best", "random"};
  o["plays"] = soak.plays;
  o["crashes"] = Plays(soak.crashes, "signal");
  o["broken"] = Plays(soak.broken, "invariant");
  o["failed"] = Plays(soak.failed, "error");
  o["stuck"] = Plays(soak.stuck, nullptr);
  o["playsPerSecond"] = Round(soak.playsPerSecond, 100);
  return Dump(o);
}

}  // namespace bot

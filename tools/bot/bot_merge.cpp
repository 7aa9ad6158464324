/*
 * Reads the JSON of bot runs back into RunSummary values and adds several of them into one.
 * ReadRun fetches a file and ReadRunText checks it field by field; the first bad field throws
 * through Fail, and the one catch turns that into an error result. Merge then works on summaries
 * already checked, with a name per shard for its messages. It relies on the full score lists and
 * the whole-number sums, since the rounded figures in the same JSON cannot be added exactly.
 */
#include "bot_merge.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "engine/json.h"
#include "engine/text_file.h"

namespace bot {
namespace {

using Json = engine::Json;

// Throws with the field's path; caught once, in ReadRunText.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

// The reference points into `o`, so the parsed document must outlive it. A missing key is reported
// under its own path: `where` "a.json: $.levels[0]" and key "wins" give "a.json: $.levels[0].wins:
// missing".
const Json& At(const Json& o, const char* key, const std::string& where) {
  if (!o.is_object()) Fail(where, "expected an object, got " + engine::DescribeJson(o));
  auto it = o.find(key);
  if (it == o.end()) Fail(where + "." + key, "missing");
  return *it;
}

// A whole number from low to high; a fraction, a text or an out-of-range number is refused.
int64_t Whole(const Json& v, const std::string& where, int64_t low, int64_t high) {
  bool fits = false;
  // The parser stores a whole number without a minus sign as unsigned. It is compared as uint64_t
  // because casting it first would turn 2^63 into a negative number, which would then pass as
  // below `high`. For the same reason `high` must not be negative.
  if (v.is_number_unsigned()) fits = v.get<uint64_t>() <= static_cast<uint64_t>(high);
  else if (v.is_number_integer()) fits = v.get<int64_t>() >= low && v.get<int64_t>() <= high;
  if (!fits)
    Fail(where, engine::DescribeJson(v) + " is not a whole number from " + std::to_string(low) + " to " +
                    std::to_string(high));
  return v.is_number_unsigned() ? static_cast<int64_t>(v.get<uint64_t>()) : v.get<int64_t>();
}

// With INT_MAX as the upper bound, the cast to int loses nothing.
int Int(const Json& o, const char* key, const std::string& where, int low = 0) {
  return static_cast<int>(Whole(At(o, key, where), where + "." + key, low, INT_MAX));
}

int64_t Micros(const Json& o, const char* key, const std::string& where) {
  return Whole(At(o, key, where), where + "." + key, 0, std::numeric_limits<int64_t>::max());
}

uint64_t Seed(const Json& v, const std::string& where) {
  // Seeds use the whole unsigned range, so they cannot go through Whole, whose result is an
  // int64_t. A number past 2^64-1 is parsed as floating point and is refused here too.
  if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<int64_t>() >= 0))
    Fail(where, engine::DescribeJson(v) + " is not a seed from 0 to 2^64-1");
  return v.get<uint64_t>();
}

std::string Text(const Json& o, const char* key, const std::string& where) {
  const Json& v = At(o, key, where);
  if (!v.is_string()) Fail(where + "." + key, "expected a text, got " + engine::DescribeJson(v));
  return v.get<std::string>();
}

const Json& List(const Json& o, const char* key, const std::string& where) {
  const Json& v = At(o, key, where);
  if (!v.is_array()) Fail(where + "." + key, "expected a list, got " + engine::DescribeJson(v));
  return v;
}

std::string Item(const std::string& where, const char* key, size_t i) {
  return where + "." + key + "[" + std::to_string(i) + "]";
}

// Takes only the raw counts, lists and sums from the file and ignores the rates and percentiles
// printed beside them. The order matters: plays and wins are read first because the later checks
// measure the lists against them, and Finish runs last, on figures that have passed.
LevelStats ReadLevel(const Json& o, const std::string& where) {
  LevelStats s;
  s.level = Int(o, "level", where, 1);
  s.plays = Int(o, "plays", where);
  s.wins = Int(o, "wins", where);
  // Must come before the check on "stuck": there plays minus wins is cast to size_t, and a
  // negative difference would become a huge limit.
  if (s.wins > s.plays) Fail(where + ".wins", std::to_string(s.wins) + " is more than the " + std::to_string(s.plays) + " plays");

  const Json& stars = List(o, "stars", where);
  if (stars.size() != s.stars.size()) Fail(where + ".stars", "expected 4 counts (0 to 3 stars)");
  // Summed in 64 bits, as four counts of up to INT_MAX each would overflow an int. With 10 plays,
  // 6 wins and stars [5, 2, 2, 1], allStars is 10 and winStars is 5.
  int64_t allStars = 0, winStars = 0;
  for (size_t i = 0; i < s.stars.size(); ++i) {
    s.stars[i] = static_cast<int>(Whole(stars[i], Item(where, "stars", i), 0, s.plays));
    allStars += s.stars[i];
    if (i > 0) winStars += s.stars[i];
  }
  if (allStars != s.plays)
    Fail(where + ".stars", "add up to " + std::to_string(allStars) + ", not the " + std::to_string(s.plays) + " plays");
  // Fewer starred plays than wins is accepted, since a win may have earned no star; more would
  // mean stars on a play that was not won.
  if (winStars > s.wins)
    Fail(where + ".stars", std::to_string(winStars) + " plays with stars, more than the " + std::to_string(s.wins) + " wins");

  const Json& stuck = List(o, "stuck", where);
  // Only an upper limit, because a play that was not won may also have been lost: 10 plays with 7
  // wins leave room for at most 3 seeds.
  if (stuck.size() > static_cast<size_t>(s.plays - s.wins))
    Fail(where + ".stuck", std::to_string(stuck.size()) + " seeds, more than the " + std::to_string(s.plays - s.wins) +
                               " plays not won");
  for (size_t i = 0; i < stuck.size(); ++i) s.stuck.push_back(Seed(stuck[i], Item(where, "stuck", i)));

  const Json& scores = List(o, "scores", where);
  // Merging needs one score per play, so a list of any other length is refused.
  if (scores.size() != static_cast<size_t>(s.plays))
    Fail(where + ".scores", std::to_string(scores.size()) + " scores for " + std::to_string(s.plays) + " plays");
  s.scores.reserve(scores.size());
  for (size_t i = 0; i < scores.size(); ++i)
    s.scores.push_back(static_cast<int>(Whole(scores[i], Item(where, "scores", i), INT_MIN, INT_MAX)));

  s.leftMicros = Micros(o, "leftOnWinMicros", where);
  if (s.wins == 0 && s.leftMicros != 0) Fail(where + ".leftOnWinMicros", "is not 0 without a win");
  s.secondsMicros = Micros(o, "secondsMicros", where);
  Finish(s);
  return s;
}

// Adds `more` to `into`, or says which sum would not fit.
std::string AddChecked(LevelStats& into, const LevelStats& more) {
  // The sums are tried in these scratch variables first, so `into` is still unchanged when an
  // error is returned.
  int plays = 0, wins = 0;
  int64_t left = 0, seconds = 0;
  if (__builtin_add_overflow(into.plays, more.plays, &plays) || __builtin_add_overflow(into.wins, more.wins, &wins))
    return "the plays add up past " + std::to_string(INT_MAX);
  if (__builtin_add_overflow(into.leftMicros, more.leftMicros, &left) ||
      __builtin_add_overflow(into.secondsMicros, more.secondsMicros, &seconds))
    return "leftOnWinMicros or secondsMicros add up past 2^63-1";
  Add(into, more);  // the star counts are bounded by the plays, so they fit too
  return {};
}

}  // namespace

engine::Result<RunSummary> ReadRunText(const std::string& text, const std::string& name) {
  engine::Result<Json> loaded = engine::ParseJson(text, name);
  if (!loaded) return engine::Error{loaded.error()};
  // Refers into `loaded`, which lives to the end of the function, as do the references that List
  // and At take from it.
  const Json& j = *loaded;
  const std::string root = name + ": $";
  try {
    RunSummary run;
    run.pack = Text(j, "pack", root);
    const std::string policy = Text(j, "policy", root);
    const std::optional<Policy> known = PolicyFromName(policy);
    if (!known) Fail(root + ".policy", "'" + policy + "' is not best, random or goal");
    run.policy = *known;
    run.seed = Seed(At(j, "seed", root), root + ".seed");
    const Json& levels = List(j, "levels", root);
    // Maps a level number to its index in the list. try_emplace leaves an existing entry alone, so
    // if entries 0 and 2 both give level 5, the error stands at levels[2] and points back to
    // levels[0].
    std::map<int, size_t> seen;
    for (size_t i = 0; i < levels.size(); ++i) {
      const std::string where = Item(root, "levels", i);
      run.levels.push_back(ReadLevel(levels[i], where));
      const int level = run.levels.back().level;
      if (auto [it, fresh] = seen.try_emplace(level, i); !fresh)
        Fail(where + ".level", "level " + std::to_string(level) + " again (as in levels[" + std::to_string(it->second) + "])");
    }
    // Optional, as ToJson writes the list only when there are faults.
    if (j.contains("faults")) {
      const Json& faults = List(j, "faults", root);
      for (size_t i = 0; i < faults.size(); ++i) {
        const std::string where = Item(root, "faults", i);
        PlayRecord r;
        // The policy comes from the run, not from the fault's own entry.
        r.task = {Int(faults[i], "level", where, 1), Seed(At(faults[i], "seed", where), where + ".seed"), run.policy};
        // The JSON keeps a fault's text but not its kind, so each one read back counts as Failed,
        // whether it was a crash, a broken invariant or a failed play.
        r.end = End::Failed;
        r.detail = Text(faults[i], "fault", where);
        run.faults.push_back(std::move(r));
      }
    }
    const Json& speed = At(j, "playsPerSecond", root);
    // Written as !(x >= 0) because a NaN would slip through x < 0.
    if (!speed.is_number() || !(speed.get<double>() >= 0) || !std::isfinite(speed.get<double>()))
      Fail(root + ".playsPerSecond", engine::DescribeJson(speed) + " is not a rate of 0 or more");
    run.playsPerSecond = speed.get<double>();
    return run;
  } catch (const std::exception& e) {
    // Also catches what the JSON library throws, so a bad field comes back as an error result.
    return engine::Error{e.what()};
  }
}

engine::Result<RunSummary> ReadRun(const std::string& path) {
  engine::TextRead read = engine::ReadTextFile(path, engine::kMaxJsonFileBytes);
  // Handled apart from other read failures so that the message can give the limit.
  if (read.status == engine::TextRead::Status::TooLarge)
    return engine::Error{path + ": is larger than " + engine::ByteSize(engine::kMaxJsonFileBytes)};
  if (!read.ok()) return engine::Error{path + ": cannot be read (" + read.reason + ")"};
  return ReadRunText(read.text, path);
}

// Checks each shard against the first one and against the seeds already taken, and returns at the
// first conflict. `names` must have an entry for each shard, in the same order, as messages quote
// both the shard at fault and the one it clashes with.
engine::Result<RunSummary> Merge(const std::vector<RunSummary>& shards, const std::vector<std::string>& names) {
  if (shards.empty()) return engine::Error{"nothing to merge"};
  RunSummary out;
  out.pack = shards[0].pack;
  out.policy = shards[0].policy;
  out.seed = shards[0].seed;
  std::map<int, LevelStats> levels;
  // Per level, the seeds each shard played: play i of a level has the shard's seed + i.
  struct Seeds {
    // Both ends are inclusive.
    uint64_t first, last;
    size_t shard;
  };
  std::map<int, std::vector<Seeds>> played;
  double busySeconds = 0;
  int64_t plays = 0;
  for (size_t i = 0; i < shards.size(); ++i) {
    const RunSummary& s = shards[i];
    if (s.pack != out.pack)
      return engine::Error{names[i] + ": pack '" + s.pack + "' is not '" + out.pack + "' of " + names[0]};
    if (s.policy != out.policy)
      return engine::Error{names[i] + ": policy " + PolicyName(s.policy) + " is not " + PolicyName(out.policy) +
                           " of " + names[0]};
    out.seed = std::min(out.seed, s.seed);
    int64_t shardPlays = 0;
    for (const LevelStats& l : s.levels) {
      shardPlays += l.plays;
      // A level with no plays takes up no seeds, and plays - 1 would wrap around to the largest
      // uint64_t.
      if (l.plays > 0) {
        uint64_t last = 0;
        // Seed 100 with 50 plays gives the range 100 to 149.
        if (__builtin_add_overflow(s.seed, static_cast<uint64_t>(l.plays - 1), &last))
          return engine::Error{names[i] + ": level " + std::to_string(l.level) + ": seeds from " +
                               std::to_string(s.seed) + " for " + std::to_string(l.plays) + " plays pass 2^64-1"};
        // Two ranges overlap when each starts no later than the other ends. After 100-149, the
        // range 150-199 passes because 150 is past 149, while 140-189 is refused. Ranges are kept
        // per level, so the same seeds on different levels do not clash.
        for (const Seeds& other : played[l.level])
          if (s.seed <= other.last && other.first <= last)
            return engine::Error{names[i] + ": level " + std::to_string(l.level) + ": seeds " + std::to_string(s.seed) +
                                 "-" + std::to_string(last) + " were also played in " + names[other.shard] +
                                 " (a shard given twice, or the same --seed run twice)"};
        played[l.level].push_back({s.seed, last, i});
      }
      // The first shard to bring a level has its figures copied whole; later ones are added to
      // that copy.
      auto [it, fresh] = levels.try_emplace(l.level, l);
      if (!fresh)
        if (std::string e = AddChecked(it->second, l); !e.empty())
          return engine::Error{names[i] + ": level " + std::to_string(l.level) + ": " + e};
    }
    plays += shardPlays;
    // Rates cannot be averaged, so each is turned back into time. 100 plays at 10 per second and
    // 300 at 20 take 10 + 15 seconds, and 400 plays in 25 seconds make 16 per second, not 15. A
    // rate of 0 would divide by zero, so that shard adds no time.
    if (s.playsPerSecond > 0) busySeconds += static_cast<double>(shardPlays) / s.playsPerSecond;
    out.faults.insert(out.faults.end(), s.faults.begin(), s.faults.end());
  }
  // The map hands the levels out in ascending order, whatever order the shards came in.
  for (auto& [level, stats] : levels) out.levels.push_back(std::move(stats));
  // Stable, so faults with the same level and seed stay in shard order.
  std::ranges::stable_sort(out.faults, [](const PlayRecord& a, const PlayRecord& b) {
    return a.task.level != b.task.level ? a.task.level < b.task.level : a.task.seed < b.task.seed;
  });
  out.playsPerSecond = busySeconds > 0 ? static_cast<double>(plays) / busySeconds : 0;
  return out;
}

}  // namespace bot

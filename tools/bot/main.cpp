// chipfall-bot: plays levels of a pack many times with a simple player and reports how
// often each is passed, as JSON and optionally as an HTML page with charts.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "board/level.h"
#include "bot_json.h"
#include "bot_merge.h"
#include "bot_report.h"
#include "bot_stats.h"
#include "bot_workers.h"
#include "game/gameplay_setup.h"
#include "sim_play.h"

namespace {

// The numbers here are typed by hand: the 1000 moves repeat kAutoMoves, and the 100 and 50 plays
// repeat the defaults in Args and main. Change them together.
constexpr const char* kUsage =
    "usage: chipfall-bot [--pack FILE] [--levels A-B] [--plays N] [--policy best|random|goal] [--seed S]\n"
    "                    [--jobs J] [--workers threads|processes] [--out FILE.json] [--report DIR] [--check-invariants] [--soak]\n"
    "       chipfall-bot merge A.json B.json ...\n"
    "\n"
    "Plays each level N times headless and prints, per level, the pass rate with its 95 %\n"
    "Wilson interval, the stars, the score's p10/p50/p90, what is left on a win, the game time\n"
    "and the plays that got stuck. Play i of level L uses seed S + i; it replays with\n"
    "  chipfall-sim --level L --seed S+i --script P.json\n"
    "where P.json is {\"actions\": [{\"auto\": \"POLICY\", \"moves\": 1000, \"decline\": true}]}:\n"
    "the bot says no to every offer of more moves or time and never uses boosters or ads.\n"
    "\n"
    "  --pack FILE          the level pack (default: the game's own)\n"
    "  --levels A-B         the levels to play, or one level A (default: all)\n"
    "  --plays N            plays per level (default 100)\n"
    "  --policy P           best: the move that rates highest; random: any move; goal: the\n"
    "                       move whose whole cascade, played in a copy of the board, rates\n"
    "                       highest (default best)\n"
    "  --seed S             the first play's seed (default 1)\n"
    "  --jobs J             plays side by side (default: the machine's cores); the result does\n"
    "                       not depend on J\n"
    "  --workers K          threads: each worker a thread with a game of its own, in this\n"
    "                       process (the default); processes: each a forked process, so a\n"
    "                       crash ends only its own play (the default with --soak)\n"
    "  --out FILE           the JSON goes there instead of stdout\n"
    "  --report DIR         also DIR/index.html (charts and table) and DIR/pass-rate.png\n"
    "  --check-invariants   check the board after every frame; a broken rule ends the play\n"
    "  --soak               both policies with invariants on (N default 50 per policy); prints\n"
    "                       the crashes, broken invariants and stuck plays; exit 1 on any\n"
    "  -h, --help           this text\n"
    "\n"
    "merge adds shards of one run (the same pack and policy; any levels and seeds) into the\n"
    "JSON a single run over all their plays prints, on stdout.\n"
    "\n"
    "Exit status: 0; 1 when a play crashed, failed or broke an invariant (for a soak, also when\n"
    "one got stuck); 2 on bad input or when the JSON or the report cannot be written, with one\n"
    "line on stderr.\n";

// One run holds every play's record; a larger batch is split into shards and merged.
constexpr int kMaxPlays = 1'000'000;
// Bounds the whole run, over levels and policies, where kMaxPlays bounds one level. CheckSize
// enforces it before any play, which also keeps the count of records well within an int.
constexpr int64_t kMaxRunPlays = 2'000'000;

// Prints the line and returns 2, the exit status for bad input, so that callers can write `return
// Refuse(...)`.
int Refuse(const std::string& line) {
  std::fprintf(stderr, "chipfall-bot: %s\n", line.c_str());
  return 2;
}

// Accepts a text only if the number uses all of it and fits T: "12x", "+5", " 7" and the empty
// text are refused, and so is "5000000000" for an int. An unsigned T also refuses a minus sign, so
// "-1" cannot wrap round into a huge seed.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// hardware_concurrency may return 0 when the count is unknown, which becomes one job. The cap of
// 256 is the limit that --jobs has in ParseArgs.
int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(std::min(cores, 256u));
}

struct Args {
  std::string pack;
  std::string levels;
  int plays = 100;
  // Tells a typed "--plays 100" from the default 100, since main lowers only the default to 50 for
  // a soak.
  bool playsGiven = false;
  bot::Policy policy = bot::Policy::Best;
  uint64_t seed = 1;
  int jobs = DefaultJobs();
  // Empty unless --workers was given; Run then picks processes for a soak and threads otherwise,
  // so an explicit choice wins over --soak.
  std::optional<bot::Workers> workers;
  std::string out;
  std::string report;
  bool checkInvariants = false;
  bool soak = false;
  bool help = false;
};

// Fills `out` from left to right and returns the first error, or an empty string. A repeated
// option keeps its last value. Help ends the parse at once, so what follows it is not checked,
// while an error before it still refuses the run.
std::string ParseArgs(const std::vector<std::string>& args, Args& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      out.help = true;
      return {};
    }
    if (a == "--check-invariants") {
      out.checkInvariants = true;
      continue;
    }
    if (a == "--soak") {
      out.soak = true;
      continue;
    }
    if (a.rfind("--", 0) != 0) return "unexpected argument '" + a + "' (try --help)";
    // Unknown names are refused before a value is looked for, so a mistyped last option is called
    // unknown rather than short of a value. It also means that the final else of the chain below
    // can only be --report.
    if (a != "--pack" && a != "--levels" && a != "--plays" && a != "--policy" && a != "--seed" && a != "--jobs" &&
        a != "--workers" && a != "--out" && a != "--report")
      return "unknown option '" + a + "' (try --help)";
    if (i + 1 == args.size()) return a + " needs a value (try --help)";
    // Takes the next argument whatever it looks like: "--out --soak" names a file "--soak" and
    // starts no soak.
    const std::string& v = args[++i];
    if (a == "--pack") {
      out.pack = v;
    } else if (a == "--levels") {
      out.levels = v;
    } else if (a == "--plays") {
      if (!ParseNumber(v, out.plays) || out.plays < 1 || out.plays > kMaxPlays)
        return "--plays: '" + v + "' is not a count from 1 to " + std::to_string(kMaxPlays);
      out.playsGiven = true;
    } else if (a == "--policy") {
      const std::optional<bot::Policy> policy = bot::PolicyFromName(v);
      if (!policy) return "--policy: '" + v + "' is not best, random or goal";
      out.policy = *policy;
    } else if (a == "--seed") {
      if (!ParseNumber(v, out.seed)) return "--seed: '" + v + "' is not a number from 0 to 2^64-1";
    } else if (a == "--jobs") {
      if (!ParseNumber(v, out.jobs) || out.jobs < 1 || out.jobs > 256) return "--jobs: '" + v + "' is not a count from 1 to 256";
    } else if (a == "--workers") {
      if (v == "threads") out.workers = bot::Workers::Threads;
      else if (v == "processes") out.workers = bot::Workers::Processes;
      else return "--workers: '" + v + "' is not threads or processes";
    } else if (a == "--out") {
      out.out = v;
    } else {
      out.report = v;
    }
  }
  return {};
}

// The levels of "A-B" or "A", each of which the pack must hold; empty text: all of them.
std::string ParseLevels(const std::string& text, std::vector<int>& levels) {
  // Reads the levels from Level::all(), so the pack must be loaded before this is called.
  if (text.empty()) {
    for (const auto& entry : Level::all()) levels.push_back(entry.first);
    return levels.empty() ? "the pack holds no level" : "";
  }
  const size_t dash = text.find('-');
  int first = 0, last = 0;
  // Splits at the first dash: "3-7" gives 3 to 7. Without a dash the comma expression copies
  // `first` to `last`, so "12" means 12 to 12. "-5" and "3-" fail on their empty half, and "1-2-3"
  // fails because "2-3" is not a number.
  const bool ok = dash == std::string::npos
                      ? ParseNumber(std::string_view(text), first) && (last = first, true)
                      : ParseNumber(std::string_view(text).substr(0, dash), first) &&
                            ParseNumber(std::string_view(text).substr(dash + 1), last);
  if (!ok || first > last) return "--levels: '" + text + "' is not a range A-B of level numbers";
  // Stops at the first number the pack lacks, so a huge range ends there instead of being walked
  // to its end.
  for (int level = first; level <= last; ++level) {
    if (!Level::all().contains(level))
      return "--levels: level " + std::to_string(level) + " is not in the pack (it holds " +
             std::to_string(Level::all().size()) + " levels)";
    levels.push_back(level);
  }
  return {};
}

// One line on stderr that keeps its place, only when someone watches it.
class Progress {
 public:
  // Stays silent when stderr is not a terminal, so logs get no carriage returns, and for fewer
  // than 20 plays. The latter also means Update never divides by a zero total.
  explicit Progress(size_t total) : total_(total), shown_(isatty(STDERR_FILENO) == 1 && total >= 20) {}
  // Takes no lock, relying on RunTasks to call it one at a time.
  void Update(size_t done) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // Redraws at most every 100 ms, except for the last play, which must get through to show the
    // full bar and end the line.
    if (done < total_ && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    constexpr int kWidth = 30;
    // Whole-number division rounds down, so the bar fills only at the end: 7 of 20 plays give 30 *
    // 7 / 20 = 10 marks, and 19 of 20 give 28.
    const int filled = static_cast<int>(kWidth * done / total_);
    std::fprintf(stderr, "\rchipfall-bot [%s%s] %zu/%zu plays, %.1f/s ", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), done, total_, seconds > 0 ? done / seconds : 0.0);
    if (done == total_) std::fputc('\n', stderr);
  }

 private:
  size_t total_;
  bool shown_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_{};
};

std::vector<bot::PlayRecord> Run(const std::vector<bot::Task>& tasks, const Args& args, const std::string& pack,
                                 bool invariants, double& playsPerSecond) {
  Progress progress(tasks.size());
  const auto start = std::chrono::steady_clock::now();
  RegisterGameplay();  // the registries are shared by every world, so they are filled before any worker starts
  bot::Pool pool;
  pool.kind = args.workers.value_or(args.soak ? bot::Workers::Processes : bot::Workers::Threads);
  pool.jobs = args.jobs;
  // Only threads run this. Forked workers already have the pack that main loaded.
  pool.prepare = [&pack] { (void)sim::LoadPack(pack); };  // the same pack, read as it was here
  std::vector<bot::PlayRecord> records = bot::RunTasks(
      tasks, pool, [invariants](const bot::Task& t) { return bot::PlayOne(t, invariants); },
      [&](size_t done) { progress.Update(done); });
  // The clock also covers filling the registries and starting the workers, so a short run shows a
  // lower rate than a long one. Crashed plays count too, as each task has a record.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  playsPerSecond = seconds > 0 ? static_cast<double>(records.size()) / seconds : 0;
  return records;
}

void Tell(const bot::PlayRecord& r, const char* what) {
  std::fprintf(stderr, "chipfall-bot: %s: level %d, seed %llu, policy %s: %s\n", what, r.task.level,
               static_cast<unsigned long long>(r.task.seed), bot::PolicyName(r.task.policy), r.detail.c_str());
}

// Empty when the plays of `levelRuns` levels (times policies) fit one run and the seeds S + i
// do not wrap round; else the line to refuse with.
std::string CheckSize(const Args& args, size_t levelRuns) {
  // Multiplied in 64 bits, because levels times plays can pass the range of an int. With 100000
  // plays, 20 levels make exactly 2000000 and pass, while 21 are refused.
  const int64_t plays = static_cast<int64_t>(levelRuns) * args.plays;
  if (plays > kMaxRunPlays)
    return "--plays: " + std::to_string(args.plays) + " a level make " + std::to_string(plays) + " plays, more than the " +
           std::to_string(kMaxRunPlays) + " of one run; split the seeds or levels into shards and merge them";
  // The last seed is S + plays - 1. The limit is moved to the other side because the sum itself
  // would wrap round and look small. A seed of 2^64-1 passes with one play and is refused with
  // two. ParseArgs keeps plays at 1 or more, so the subtraction cannot go negative.
  if (args.seed > std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(args.plays - 1))
    return "--seed: " + std::to_string(args.seed) + " + " + std::to_string(args.plays - 1) + " passes 2^64-1";
  return {};
}

// Where the JSON goes: the --out file (opened at once, so a bad path is bad input) or stdout.
// A write is checked to its end: a full disk fails at the flush, not at the open.
class Output {
 public:
  explicit Output(const std::string& path) {
    if (path.empty()) {
      file_ = stdout;
      return;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) error_ = std::strerror(errno);
    owned_ = file_ != nullptr;
  }
  // Closes a file that was opened but never written, as when main refuses the report folder.
  // stdout is not owned and stays open.
  ~Output() {
    if (owned_) std::fclose(file_);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  bool ok() const { return file_ != nullptr; }
  const std::string& error() const { return error_; }

  // Needs ok() to be true. For a file it works once: closing is part of the write, since an error
  // can still surface there, and afterwards file_ is null. stdout is only flushed.
  bool Write(const std::string& text) {
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
    if (owned_) {
      // Closes first and combines afterwards, so a failed write still releases the file and is not
      // hidden by a clean close.
      written = std::fclose(file_) == 0 && written;
      owned_ = false;
      file_ = nullptr;
    }
    if (!written) error_ = std::strerror(errno ? errno : EIO);
    return written;
  }

 private:
  std::FILE* file_ = nullptr;
  bool owned_ = false;
  std::string error_;
};

// chipfall-bot merge A.json B.json ...
int MergeMain(const std::vector<std::string>& files) {
  if (files.empty()) return Refuse("merge needs one or more result files (try --help)");
  std::vector<bot::RunSummary> shards;
  for (const std::string& f : files) {
    // Merge takes no options, so "merge --help" is refused as well, and a file whose name starts
    // with two dashes needs a path such as "./--x.json".
    if (f.rfind("--", 0) == 0) return Refuse("merge: unknown option '" + f + "' (try --help)");
    engine::Result<bot::RunSummary> run = bot::ReadRun(f);
    if (!run) return Refuse(run.error());
    shards.push_back(std::move(*run));
  }
  // `shards` and `files` run in parallel: each file adds one shard or ends the merge, so shard i
  // came from file i.
  engine::Result<bot::RunSummary> merged = bot::Merge(shards, files);
  if (!merged) return Refuse(merged.error());
  // Nothing goes to stdout until the merge has succeeded, so a refusal leaves no partial JSON.
  Output out("");
  if (!out.Write(bot::ToJson(*merged) + "\n")) return Refuse("cannot write the JSON to stdout (" + out.error() + ")");
  return merged->faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Local dates in stored texts come out as chipfall-sim has them, so plays replay there.
  setenv("TZ", "UTC", 1);
  tzset();

  if (argc >= 2 && std::string_view(argv[1]) == "merge")
    return MergeMain(std::vector<std::string>(argv + 2, argv + argc));
  Args args;
  if (std::string e = ParseArgs(std::vector<std::string>(argv + 1, argv + argc), args); !e.empty()) return Refuse(e);
  if (args.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Follows the parse, so the order of --soak and --plays on the command line makes no difference.
  if (args.soak && !args.playsGiven) args.plays = 50;

  const std::string pack = args.pack.empty() ? Level::PackPath() : args.pack;
  // Must come before ParseLevels, which looks levels up in the loaded pack, and before Run, whose
  // forked workers inherit it.
  engine::Result<std::vector<std::string>> loaded = sim::LoadPack(pack);
  if (!loaded) return Refuse(loaded.error());
  std::vector<int> levels;
  if (std::string e = ParseLevels(args.levels, levels); !e.empty()) return Refuse(e);

  std::vector<bot::Policy> policies = {args.policy};
  // A soak replaces the policy list, so --policy has no effect on it.
  if (args.soak) policies = {bot::Policy::Best, bot::Policy::Random};
  // Policies multiply the plays: a soak of 30 levels at the default 50 makes 30 * 2 * 50 = 3000.
  if (std::string e = CheckSize(args, levels.size() * policies.size()); !e.empty()) return Refuse(e);

  // Both outputs are tried before the run, so a run of an hour never ends in nowhere to put it.
  Output output(args.out);
  if (!output.ok()) return Refuse("--out: cannot write " + args.out + " (" + output.error() + ")");
  if (!args.report.empty())
    if (std::string e = bot::CheckReportFolder(args.report); !e.empty()) return Refuse(e);
  auto emit = [&](const std::string& json) {
    if (output.Write(json + "\n")) return true;
    // Called only for its message; the callers of emit return the 2 themselves.
    Refuse((args.out.empty() ? std::string("cannot write the JSON to stdout") : "--out: cannot write " + args.out) +
           " (" + output.error() + ")");
    return false;
  };

  std::vector<bot::Task> tasks;
  // Each level and policy starts again from the same seeds: --seed 5 --plays 3 gives 5, 6 and 7
  // every time. Records come back in this order, which gives Summarise its plays by level and then
  // seed.
  for (bot::Policy policy : policies)
    for (int level : levels)
      for (int i = 0; i < args.plays; ++i) tasks.push_back({level, args.seed + static_cast<uint64_t>(i), policy});

  double playsPerSecond = 0;
  const std::vector<bot::PlayRecord> records = Run(tasks, args, pack, args.checkInvariants || args.soak, playsPerSecond);

  if (args.soak) {
    bot::SoakSummary soak;
    soak.pack = pack;
    soak.seed = args.seed;
    soak.plays = static_cast<int>(records.size());
    soak.playsPerSecond = playsPerSecond;
    // A record has one end, so it lands in at most one list; wins and losses land in none. The
    // comma joins storing and telling into the one statement under each if.
    for (const bot::PlayRecord& r : records) {
      if (r.end == bot::End::Crashed) soak.crashes.push_back(r), Tell(r, "crash");
      if (r.end == bot::End::Broken) soak.broken.push_back(r), Tell(r, "broken");
      if (r.end == bot::End::Failed) soak.failed.push_back(r), Tell(r, "failed");
      if (r.end == bot::End::Stuck) soak.stuck.push_back(r), Tell(r, "stuck");
    }
    if (!emit(bot::ToJson(soak))) return 2;
    return soak.crashes.empty() && soak.broken.empty() && soak.failed.empty() && soak.stuck.empty() ? 0 : 1;
  }

  bot::RunSummary run;
  run.pack = pack;
  run.policy = args.policy;
  run.seed = args.seed;
  run.levels = bot::Summarise(records);
  run.playsPerSecond = playsPerSecond;
  // Stuck plays are not faults in a normal run: they show up as seeds in the level figures and
  // leave the exit status at 0, unlike in a soak.
  for (const bot::PlayRecord& r : records)
    if (r.end == bot::End::Crashed || r.end == bot::End::Broken || r.end == bot::End::Failed) {
      run.faults.push_back(r);
      Tell(r, r.end == bot::End::Crashed ? "crash" : r.end == bot::End::Broken ? "broken" : "failed");
    }
  // The JSON first: a report that then fails to write leaves the figures where they were asked for.
  if (!emit(bot::ToJson(run))) return 2;
  if (!args.report.empty())
    if (std::string e = bot::WriteReport(args.report, run); !e.empty()) return Refuse(e);
  // Reached only when the outputs were written, so a failed write returns 2 even if there were
  // faults as well.
  return run.faults.empty() ? 0 : 1;
}

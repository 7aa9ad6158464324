// chipfall-sim: plays one level headless as the game does and prints the result as JSON.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "board/level.h"
#include "engine/resources.h"
#include "engine/text_file.h"
#include "sim_json.h"
#include "sim_play.h"
#include "sim_script.h"

namespace {

constexpr const char* kUsage =
    "usage: chipfall-sim [--pack FILE] --level N [--seed S] [--script FILE|-] [--store-json FILE]\n"
    "                    [--now ISO-8601] [--max-seconds T] [--check-invariants]\n"
    "\n"
    "Plays level N of the pack headless, as the game plays it, at 60 frames per second, and\n"
    "prints one JSON object with the outcome, the board, the pages and sounds, the store and\n"
    "the log.\n"
    "\n"
    "  --pack FILE         the level pack (default: the game's own)\n"
    "  --level N           the level to play\n"
    "  --seed S            drives every random choice (default 1)\n"
    "  --script FILE|-     {\"actions\": [...]}: swap, tap, wait, press, auto (\"-\": stdin)\n"
    "  --store-json FILE   the store's keys and values instead of a fresh profile at level N\n"
    "  --now ISO-8601      where the clock starts (default 2026-01-01T00:00:00Z)\n"
    "  --max-seconds T     game time the whole run may take (default 600)\n"
    "  --check-invariants  check the board after every frame; a broken rule ends the play\n"
    "  -h, --help          this text\n"
    "\n"
    "Exit status: 0 with the result on stdout; 1 for a broken invariant and 2 on bad input\n"
    "or a result that cannot be written, each with one line on stderr.\n";

int Refuse(const std::string& line) {
  std::fprintf(stderr, "chipfall-sim: %s\n", line.c_str());
  return 2;
}

// A script is written by hand or by a tool, a store file holds a device's keys (a million
// fit in 32 MB); past these sizes the input is surely not one, and is refused unread.
constexpr size_t kMaxScriptBytes = 1u << 20;
constexpr size_t kMaxStoreBytes = 32u << 20;

// The file (or "-", standard input) whole; else the line to refuse with.
std::string ReadText(const std::string& path, const std::string& what, size_t maxBytes, std::string& out) {
  engine::TextRead read = path == "-" ? engine::ReadTextFrom(STDIN_FILENO, maxBytes) : engine::ReadTextFile(path, maxBytes);
  const std::string name = path == "-" ? "stdin" : path;
  if (read.status == engine::TextRead::Status::TooLarge)
    return what + " " + name + " is larger than " + engine::ByteSize(maxBytes);
  if (!read.ok()) return "cannot read " + what + " " + name + " (" + read.reason + ")";
  out = std::move(read.text);
  return {};
}

// The result on stdout, or false when it could not all be written (a full disk, a closed pipe).
bool Print(const std::string& text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
  if (!written) std::fprintf(stderr, "chipfall-sim: cannot write the result to stdout (%s)\n", std::strerror(errno));
  return written;
}

// from_chars may stop early, so the end is compared too: "7.5" for a level stops at the dot and is
// refused instead of being read as 7.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// strtod also reads "inf" and "nan" and turns 1e999 into infinity; isfinite refuses all three.
// "1e3" is accepted as 1000 and "5s" is refused for the letter left over.
bool ParseSeconds(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out) && out >= 0;
}

// The three strings are kept as given until main opens them, while options is filled in directly
// and handed to sim::Play.
struct Args {
  std::string pack;
  std::string script;
  std::string storeJson;
  sim::PlayOptions options;
  bool levelGiven = false;
  bool help = false;
};

// Empty on success, else the line to refuse with.
std::string ParseArgs(const std::vector<std::string>& args, Args& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      // Returning here skips the check for --level, so --help works alone.
      out.help = true;
      return {};
    }
    if (a == "--check-invariants") {
      out.options.checkInvariants = true;
      continue;
    }
    if (a.rfind("--", 0) != 0) return "unexpected argument '" + a + "' (try --help)";
    if (i + 1 == args.size()) return a + " needs a value (try --help)";
    // Taken whatever it looks like, so a value that starts with two dashes is not mistaken for an
    // option.
    const std::string& v = args[++i];
    if (a == "--pack") {
      out.pack = v;
    } else if (a == "--level") {
      if (!ParseNumber(v, out.options.level)) return "--level: '" + v + "' is not a level number";
      out.levelGiven = true;
    } else if (a == "--seed") {
      if (!ParseNumber(v, out.options.seed)) return "--seed: '" + v + "' is not a number from 0 to 2^64-1";
    } else if (a == "--script") {
      out.script = v;
    } else if (a == "--store-json") {
      out.storeJson = v;
    } else if (a == "--now") {
      // The parse gives an empty optional for bad text, and the clock's start is replaced only
      // when there is a value.
      std::optional<engine::DateTime> now = engine::DateTime::ParseIso8601(v);
      if (!now) return "--now: '" + v + "' is not an ISO-8601 date-time such as 2026-01-01T00:00:00Z";
      out.options.now = *now;
    } else if (a == "--max-seconds") {
      if (!ParseSeconds(v, out.options.maxSeconds)) return "--max-seconds: '" + v + "' is not a number of seconds";
    } else {
      return "unknown option '" + a + "' (try --help)";
    }
  }
  // A flag rather than a special level number, so that no number has to stand for "not given".
  if (!out.help && !out.levelGiven) return "--level N is required (try --help)";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // Local dates in stored texts come out the same on every machine.
  setenv("TZ", "UTC", 1);
  tzset();

  Args args;
  if (std::string e = ParseArgs(std::vector<std::string>(argv + 1, argv + argc), args); !e.empty()) return Refuse(e);
  if (args.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }

  if (!args.script.empty()) {
    std::string text;
    const std::string name = args.script == "-" ? "stdin" : args.script;
    if (std::string e = ReadText(args.script, "the script", kMaxScriptBytes, text); !e.empty()) return Refuse(e);
    engine::Result<std::vector<sim::Action>> script = sim::ParseScript(text, name);
    if (!script) return Refuse(script.error());
    args.options.actions = std::move(*script);
  }
  if (!args.storeJson.empty()) {
    std::string text;
    if (args.storeJson == "-") return Refuse("--store-json: give a file; stdin is for the script");
    if (std::string e = ReadText(args.storeJson, "the store file", kMaxStoreBytes, text); !e.empty()) return Refuse(e);
    auto store = sim::ParseStoreJson(text, args.storeJson);
    if (!store) return Refuse(store.error());
    args.options.store = std::move(*store);
  }

  const std::string pack = args.pack.empty() ? Level::PackPath() : args.pack;
  engine::Result<std::vector<std::string>> loaded = sim::LoadPack(pack);
  if (!loaded) return Refuse(loaded.error());

  engine::Result<sim::PlayResult> result = sim::Play(args.options);
  if (!result) {
    // A broken rule of the board is the game's fault, not the input's.
    const bool broken = result.error().find(": broken invariant: ") != std::string::npos;
    std::fprintf(stderr, "chipfall-sim: %s\n", result.error().c_str());
    return broken ? 1 : 2;
  }
  // What the pack's reader warned about comes first, as the game logs it before play.
  result->log.insert(result->log.begin(), loaded->begin(), loaded->end());
  return Print(sim::ToJson(*result) + "\n") ? 0 : 2;
}

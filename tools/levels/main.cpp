// chipfall-levels: checks level packs with the reader the game uses.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "board/level_pack.h"

namespace {

constexpr const char* kUsage =
    "usage: chipfall-levels check [--powerup-codes N,N,...] FILE...\n"
    "\n"
    "Reads each level pack as the game does and prints one line per fault:\n"
    "  FILE: level N: FIELD (x, y): what is wrong\n"
    "(record coordinates: x from the left, y from the top row). Legal but odd content is\n"
    "printed as a warning and does not fail the check.\n"
    "\n"
    "  --powerup-codes LIST  the powerup codes the catalogue holds (default 1,2,3,4,5,6)\n"
    "  -h, --help            this text\n"
    "\n"
    "Exit status: 0 when every pack is good, 2 on any fault or bad arguments.\n";

int Refuse(const std::string& line) {
  std::fprintf(stderr, "chipfall-levels: %s\n", line.c_str());
  return 2;
}

// Accepts "1,2,3" and replaces whatever codes held, defaults included. An empty text, an empty
// item as in "1,,2", a code below 1 and trailing characters as in "2x" all give false, by which
// time codes may hold the items before the bad one.
bool ParseCodes(std::string_view text, std::vector<int>& codes) {
  codes.clear();
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    int code = 0;
    auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), code);
    if (error != std::errc() || end != item.data() + item.size() || code < 1) return false;
    codes.push_back(code);
    // Without a comma, substr above took the whole rest, so this was the last item.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    // A trailing comma leaves nothing to parse; without this test the loop would end as if "1,2,"
    // were complete.
    if (text.empty()) return false;
  }
  return !codes.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return Refuse("no command (try --help)");
  if (args[0] == "--help" || args[0] == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args[0] != "check") return Refuse("unknown command '" + std::string(args[0]) + "' (try --help)");

  LevelPackOptions options;
  std::vector<std::string> files;
  bool optionsDone = false;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string_view a = args[i];
    // After "--" everything is a file name, even "--help", which allows names that start with a
    // dash. An empty argument also counts as a file, and testing for it first keeps a[0] in range.
    if (optionsDone || a.empty() || a[0] != '-') {
      files.emplace_back(a);
    } else if (a == "--") {
      optionsDone = true;
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--powerup-codes") {
      if (i + 1 == args.size()) return Refuse("--powerup-codes needs a list such as 1,2,3");
      // The increment happens inside the call, so args[i] in the message below is already the list
      // and not the option.
      if (!ParseCodes(args[++i], options.powerupCodes))
        return Refuse("--powerup-codes: '" + std::string(args[i]) + "' is not a list of positive numbers");
    } else {
      return Refuse("unknown option '" + std::string(a) + "' (try --help)");
    }
  }
  if (files.empty()) return Refuse("check: no pack given (try --help)");

  bool faults = false;
  // Goes on after a bad pack, so one run lists the lines of every file. A single failed pack
  // decides the exit status, whatever follows it.
  for (const std::string& file : files) {
    LevelPack pack = LoadLevelPack(file, options);
    for (const LevelPackLine& line : pack.lines) std::printf("%s\n", line.Text().c_str());
    faults = faults || !pack.ok();
  }
  return faults ? 2 : 0;
}

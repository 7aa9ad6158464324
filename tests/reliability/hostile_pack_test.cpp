// Hostile level packs through every program that reads one: the checker, the headless player
// and the bot share the reader with the game. Each must refuse the pack with one line (the
// checker: a screenful at most), quickly, in memory of a few times the file, never by
// crashing. A pack of a million 1s used to take 13.4 GB; a 50 MB one ended in bad_alloc.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;

size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

ProgramRun Tool(const char* program, std::vector<std::string> args) {
  args.insert(args.begin(), program);
  return test_support::RunProgram(args);
}

std::string Repeated(const std::string& item, size_t n, const std::string& open = "[", const std::string& close = "]") {
  std::string text = open;
  text.reserve(open.size() + n * (item.size() + 1) + close.size());
  for (size_t i = 0; i < n; ++i) (text += item) += ',';
  text.back() = close[0];
  return text;
}

// A program built with AddressSanitizer keeps freed blocks in quarantine and its shadow beside
// the heap: its peak under a loaded machine has measured 440-610 MB where a plain build's is 114 MB.
// Twice the plain allowance still catches the gigabytes an unbounded reader took.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kSanitizerShare = 2;
#else
constexpr long kSanitizerShare = 1;
#endif

struct PackCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* says;
};

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

const PackCase kCases[] = {
    {"a million ones", [](const fs::path& p) { Write(p, Repeated("1", 1'000'000)); }, "holds 1000000 levels"},
    {"200,000 empty records", [](const fs::path& p) { Write(p, Repeated("{}", 200'000)); }, "more than the 1000"},
    {"five million empty lists", [](const fs::path& p) { Write(p, Repeated("[]", 5'000'000, "[[", "]]")); },
     "more than 4194304 values"},
    {"a record of 1.5 million unknown fields",
     [](const fs::path& p) { Write(p, "[" + Repeated("\"\":0", 1'500'000, "{", "}") + "]"); }, "more faults"},
    {"nested a million deep", [](const fs::path& p) { Write(p, std::string(1'000'000, '[')); }, "nested too deeply"},
    {"larger than a pack may be",
     [](const fs::path& p) {
       Write(p, "");
       fs::resize_file(p, 65u << 20);  // sparse: refused by its size alone
     },
     "larger than the 64 MB"},
    {"a thousand records of bad cells",
     [](const fs::path& p) {
       std::string row = Repeated("7", 18), grid = Repeated(row, 18);
       Write(p, Repeated("{\"width\": 18, \"height\": 18, \"chip\": " + grid + ", \"block\": " + grid + "}", 1000));
     },
     "more faults and 0 more warnings not listed"},
};

TEST(HostilePackTest, EveryToolRefusesWithOneLineInLittleMemory) {
  test_support::TempFolder dir;
  for (const PackCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path pack = dir / "pack.json";
    c.make(pack);
    // The file itself, or nothing for a sparse one, plus what a program needs anyway.
    const long allowedKb =
        kSanitizerShare * (512 * 1024 + 6 * static_cast<long>(std::min<uintmax_t>(fs::file_size(pack), 16u << 20) / 1024));

    const ProgramRun check = Tool(CHIPFALL_LEVELS, {"check", pack.string()});
    EXPECT_EQ(check.status, 2) << check.err;
    EXPECT_LE(Lines(check.out), 201u) << "the checker lists a screenful";
    EXPECT_NE(check.out.find(c.says), std::string::npos) << check.out.substr(0, 400);
    EXPECT_LE(check.peakKb, allowedKb);

    const ProgramRun sim = Tool(CHIPFALL_SIM, {"--pack", pack.string(), "--level", "1"});
    const ProgramRun bot = Tool(CHIPFALL_BOT, {"--pack", pack.string(), "--plays", "1"});
    for (const ProgramRun* o : {&sim, &bot}) {
      EXPECT_EQ(o->status, 2) << o->err.substr(0, 400);
      EXPECT_TRUE(o->out.empty());
      EXPECT_EQ(Lines(o->err), 1u) << o->err.substr(0, 400);
      EXPECT_NE(o->err.find(pack.string()), std::string::npos) << o->err.substr(0, 400);
      EXPECT_LE(o->peakKb, allowedKb);
    }
  }
}

// What the game and the tools may hold, just inside every ceiling, still reads.
TEST(HostilePackTest, APackOfAThousandLevelsReads) {
  test_support::TempFolder dir;
  const fs::path pack = dir.Write("pack.json", Repeated("{\"width\": 5, \"height\": 5, \"moveCount\": 3}", 1000));
  const ProgramRun check = Tool(CHIPFALL_LEVELS, {"check", pack.string()});
  EXPECT_EQ(check.status, 0) << check.out.substr(0, 400);
  const ProgramRun sim = Tool(CHIPFALL_SIM, {"--pack", pack.string(), "--level", "1000", "--max-seconds", "1"});
  EXPECT_EQ(sim.status, 0) << sim.err;
}

}  // namespace

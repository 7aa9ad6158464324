// chipfall-bot merge's reader and adder on arbitrary text: one error line or a run whose
// counts agree, which merges, prints and reads back as itself; the same shard twice is
// refused as soon as it holds a play.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bot_merge.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "merge breaks: %s\n", what);
  std::abort();
}

template <class Parsed>
bool Refused(const Parsed& parsed) {
  if (parsed) return false;
  Require(!parsed.error().empty(), "an error without a line");
  Require(parsed.error().find('\n') == std::string::npos, "an error spans lines");
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::Result<bot::RunSummary> run = bot::ReadRunText(text, "a.json");
  if (Refused(run)) return 0;
  int plays = 0;
  for (const bot::LevelStats& l : run->levels) {
    Require(l.stars[0] + l.stars[1] + l.stars[2] + l.stars[3] == l.plays, "stars that do not add up");
    Require(static_cast<int>(l.scores.size()) == l.plays && l.wins <= l.plays, "counts that disagree");
    plays += l.plays;
  }

  engine::Result<bot::RunSummary> merged = bot::Merge({*run}, {"a.json"});
  Require(merged.ok(), "one good shard does not merge");
  const std::string printed = bot::ToJson(*merged);
  engine::Result<bot::RunSummary> again = bot::ReadRunText(printed, "merged.json");
  Require(again.ok(), "a merge's own output does not read back");
  Require(bot::ToJson(*again) == printed, "a merge's output reads back as another run");

  engine::Result<bot::RunSummary> twice = bot::Merge({*run, *run}, {"a.json", "b.json"});
  Require(plays == 0 || !twice.ok(), "a shard given twice was added");
  Refused(twice);
  return 0;
}

// The headless player's script and stored-keys readers on arbitrary text: one error line or
// a script whose every action is well formed, and a cell check that never fails on it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim_script.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "script reader breaks: %s\n", what);
  std::abort();
}

template <class Parsed>
void CheckError(const Parsed& parsed) {
  if (parsed) return;
  Require(!parsed.error().empty(), "an error without a line");
  Require(parsed.error().find('\n') == std::string::npos, "an error spans lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto script = sim::ParseScript(text, "fuzz.json");
  CheckError(script);
  if (script) {
    for (const sim::Action& a : *script) {
      Require(a.kind != sim::ActionKind::Wait || a.seconds >= 0, "a negative wait");
      Require(a.kind != sim::ActionKind::Swap || a.side != Side::Null, "a swap without a side");
    }
    LevelProfile level;
    level.width = 5;
    level.height = 7;
    sim::CheckCells(*script, level);
  }
  CheckError(sim::ParseStoreJson(text, "fuzz.json"));
  return 0;
}

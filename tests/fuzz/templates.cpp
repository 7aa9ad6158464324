// The template and scene loader on arbitrary text: a broken file gives one error line and
// nothing else; a file it accepts builds into the scene without failing. Every gameplay
// type is registered and the content root is the game's, so real templates can be included
// and sprite, clip and template names resolve as in the game.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine_setup.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/templates.h"
#include "game/gameplay_setup.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "template loader breaks: %s\n", what);
  std::abort();
}

template <class Parsed>
void Check(const Parsed& parsed) {
  if (!parsed) {
    Require(!parsed.error().empty(), "an error without a line");
    Require(parsed.error().find('\n') == std::string::npos, "an error spans lines");
    return;
  }
  engine::Templates::InstantiateAll(**parsed);
  engine::Runtime::Frame(1.0f / 60);  // wakes and removes what was built
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::RegisterRuntime();
  RegisterGameplay();
  engine::Resources::SetRoot(CHIPFALL_CONTENT_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::Capture quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::Result<engine::Json> json = engine::ParseJson(text, "fuzz.json");
  if (json) {
    Check(engine::Templates::ParseTemplate(*json, "fuzz.json"));
    Check(engine::Templates::ParseScene(*json, "fuzz.json"));
  } else {
    Require(json.error().find('\n') == std::string::npos, "a JSON error spans lines");
  }
  engine::Runtime::Shutdown();
  return 0;
}

// chipfall-sim's --store-json reader on arbitrary text: one error line, or keys that the
// result's store prints and the reader reads back as the very same keys and values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/json.h"
#include "engine/memory_store.h"
#include "sim_json.h"
#include "sim_script.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "store reader breaks: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto entries = sim::ParseStoreJson(text, "store.json");
  if (!entries) {
    Require(!entries.error().empty() && entries.error().find('\n') == std::string::npos, "not one error line");
    return 0;
  }
  // As a play holds them: the last of a duplicate key wins, the keys in order.
  engine::MemoryStore store;
  store.Load(*entries);
  sim::PlayResult result;
  result.store = store.Entries();
  const engine::Json printed = engine::Json::parse(sim::ToJson(result), nullptr, false);
  Require(!printed.is_discarded() && printed.contains("store"), "the result is no JSON");
  // The reader takes only UTF-8 (escapes included), so every key and text comes back.
  auto back = sim::ParseStoreJson(printed["store"].dump(), "back.json");
  Require(back.ok(), "the printed store does not read back");
  engine::MemoryStore reread;
  reread.Load(*back);
  Require(reread.Entries() == store.Entries(), "the printed store reads back as other keys");
  return 0;
}

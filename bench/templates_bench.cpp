// A piece as the board makes thousands of them: one object, four components, a sprite field.
// Instantiating a parsed template (target ≤ 3 µs) and removing it again (≤ 1 µs amortised).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/component_registry.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "support/temp_folder.h"

namespace {

struct Look : engine::Component {
  engine::SpriteRef sprite;
  engine::Color tint;
  int order = 0;
};
struct Cell : engine::Component {
  int x = 0, y = 0;
};
struct Hit : engine::Component {
  float radius = 0;
};
// Alone among the four types it overrides Awake.
struct Wobble : engine::Component {
  float speed = 0;
  void Awake() override { speed *= 2; }
};

// A content folder with one sprite and the piece template, removed at exit.
class BenchContent {
 public:
  BenchContent() {
    dir_.Write("sprites/chip_red.svg", R"(<svg width="100" height="100"></svg>)");
    dir_.Write("templates/Chip.json", R"({
      "name": "Chip", "tag": "Chip",
      "components": [
        {"type": "BenchLook", "sprite": "chip_red", "tint": "#ffcc00", "order": 3},
        {"type": "BenchCell", "x": 4, "y": 7},
        {"type": "BenchHit", "radius": 0.45},
        {"type": "BenchWobble", "speed": 1.5}
      ]})");
    engine::Resources::SetRoot(dir_.path().string());
  }

 private:
  test_support::TempFolder dir_;
};

// Set up once, on the first call, whichever benchmark makes it. The order matters: the content
// folder exists first, then the types are registered under the names the JSON uses, and only then
// is the template fetched. The pointer is kept between benchmarks, so it relies on the template
// outliving the Runtime::Shutdown at the end of each.
const engine::Template& ChipTemplate() {
  static BenchContent content;
  static const engine::Template* parsed = [] {
    engine::ComponentType::Register<Look>("BenchLook")
        .Field("sprite", &Look::sprite)
        .Field("tint", &Look::tint)
        .Field("order", &Look::order);
    engine::ComponentType::Register<Cell>("BenchCell").Field("x", &Cell::x).Field("y", &Cell::y);
    engine::ComponentType::Register<Hit>("BenchHit").Field("radius", &Hit::radius);
    engine::ComponentType::Register<Wobble>("BenchWobble").Field("speed", &Wobble::speed);
    auto t = engine::Templates::Get("Chip");
    // There is no benchmark state here to report a failure to, so the run ends.
    if (!t) std::abort();
    return *t;
  }();
  return *parsed;
}

constexpr int kBatch = 1000;

// One iteration is one Instantiate. After every 1,000 the chips are removed with the clock
// stopped, which bounds the scene's size. The reserve keeps push_back from growing the vector
// inside the timed part.
void BM_InstantiateChip(benchmark::State& state) {
  const engine::Template& chip = ChipTemplate();
  std::vector<engine::Object*> made;
  made.reserve(kBatch);
  for (auto _ : state) {
    made.push_back(engine::Templates::Instantiate(chip));
    if (made.size() == kBatch) {
      state.PauseTiming();
      for (engine::Object* o : made) engine::Scene::Destroy(o);
      engine::Scene::FlushRemovals();
      // The pointers are dead after the flush; clear drops them but keeps the capacity.
      made.clear();
      state.ResumeTiming();
    }
  }
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_InstantiateChip);

// Destroy and the end-of-frame flush, per object, in frames of kBatch removals.
void BM_RemoveChip(benchmark::State& state) {
  const engine::Template& chip = ChipTemplate();
  // Holds null pointers until the first pass fills it; later passes overwrite the removed ones
  // before they are used again.
  std::vector<engine::Object*> made(kBatch);
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& o : made) o = engine::Templates::Instantiate(chip);
    state.ResumeTiming();
    for (engine::Object* o : made) engine::Scene::Destroy(o);
    engine::Scene::FlushRemovals();
  }
  // An iteration removes 1,000 objects, so the raw time must be divided. The inverted rate gives
  // seconds per object: 500 µs an iteration comes out as 0.5 µs.
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBatch,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_RemoveChip)->Unit(benchmark::kMicrosecond);

// One at a time, as a piece that is hit and removed in the same frame.
void BM_InstantiateAndRemoveChip(benchmark::State& state) {
  const engine::Template& chip = ChipTemplate();
  for (auto _ : state) {
    // Flushing in every iteration keeps removed chips from piling up in the scene.
    engine::Scene::Destroy(engine::Templates::Instantiate(chip));
    engine::Scene::FlushRemovals();
  }
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_InstantiateAndRemoveChip);

}  // namespace

BENCHMARK_MAIN();

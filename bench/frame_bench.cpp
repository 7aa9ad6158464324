// One frame of a busy scene: 2,000 objects with an Update and 2,000 routines waiting on NextFrame.
#include <benchmark/benchmark.h>

#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace {

// Measures a frame with many live components, and separately the life of a single object. Each
// Spinner does next to no work in Update and in its endless Tick routine, so the time is mostly
// the engine's own dispatching and resuming.
struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += engine::Time::deltaTime(); }
  engine::Routine Tick() {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame{};
    }
  }
  long ticks = 0;
};

void BM_Frame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& s = engine::Scene::Create("spinner").Add<Spinner>();
    s.StartRoutine(s.Tick());
  }
  engine::Runtime::Frame(1.0f / 60);  // Start calls out of the way
  for (auto _ : state) engine::Runtime::Frame(1.0f / 60);
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_Frame)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_CreateDestroyFlush(benchmark::State& state) {
  for (auto _ : state) {
    engine::Object& o = engine::Scene::Create("chip");
    o.Add<Spinner>();
    engine::Scene::Destroy(o);
    // Flushing in each pass counts the removal itself in the timing and keeps destroyed objects
    // from piling up.
    engine::Scene::FlushRemovals();
  }
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_CreateDestroyFlush);

}  // namespace

BENCHMARK_MAIN();

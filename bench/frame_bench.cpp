// One frame of a busy scene: 2,000 objects with an Update and 2,000 routines waiting on NextFrame;
// and the type lookups the game makes all the time: a component by type on one object, and
// every component of a type in the scene.
#include <benchmark/benchmark.h>

#include "engine/camera.h"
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

struct Marker : engine::Component {};
struct Other : engine::Component {};
struct Another : engine::Component {};

// The asked type is the last of four components, or not there at all.
void BM_GetComponent(benchmark::State& state) {
  engine::Object& o = engine::Scene::Create("chip");
  o.Add<Other>();
  o.Add<Another>();
  o.Add<Spinner>();
  o.Add<Marker>();
  const bool present = state.range(0) == 1;
  for (auto _ : state) {
    if (present) benchmark::DoNotOptimize(o.Get<Marker>());
    else benchmark::DoNotOptimize(o.Get<engine::Camera>());
  }
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_GetComponent)->ArgName("present")->Arg(1)->Arg(0);

// 2,000 objects under one root, one in ten with a Marker.
void BM_FindAll(benchmark::State& state) {
  engine::Object& root = engine::Scene::Create("board");
  for (int i = 0; i < 2000; ++i) {
    engine::Object& o = engine::Scene::Create("cell", &root);
    o.Add<Other>();
    if (i % 10 == 0) o.Add<Marker>();
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::Scene::FindAll<Marker>());
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_FindAll)->Unit(benchmark::kMicrosecond);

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

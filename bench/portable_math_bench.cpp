// The play's own sine, cosine, arc cosine and hypot against the C library's, on arguments as
// the play passes them: rotations of a few turns, and the odd huge one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/math.h"
#include "engine/portable_math.h"

namespace {

// Gives 1024 evenly spaced values from -scale / 2 up to, but not including, scale / 2. With a
// scale of 20 the first is -10, number 512 is 0 and the last about 9.98. The product is formed
// before the division, so a scale near the float limit would overflow to infinity; 1e30 times 1023
// still fits.
std::vector<float> Angles(float scale) {
  std::vector<float> a(1024);
  for (size_t i = 0; i < a.size(); ++i) a[i] = scale * static_cast<float>(i) / static_cast<float>(a.size()) - scale / 2;
  return a;
}

// One iteration runs f over the whole list, so the time shown is for 1024 calls; the items rate
// counts single calls. Taking f as its own type lets the compiler inline the lambda.
template <class F>
void Each(benchmark::State& state, const std::vector<float>& args, F f) {
  for (auto _ : state)
    for (float x : args) benchmark::DoNotOptimize(f(x));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(args.size()));
}

void BM_SinPortable(benchmark::State& s) { Each(s, Angles(20), [](float x) { return engine::Sin(x); }); }
void BM_SinLibrary(benchmark::State& s) { Each(s, Angles(20), [](float x) { return std::sin(x); }); }
// Neighbouring arguments lie about 1e27 apart, so all but the middle zero need reducing from a
// huge value.
void BM_SinPortableHuge(benchmark::State& s) { Each(s, Angles(1e30f), [](float x) { return engine::Sin(x); }); }
void BM_SinLibraryHuge(benchmark::State& s) { Each(s, Angles(1e30f), [](float x) { return std::sin(x); }); }
void BM_SinDoublePortable(benchmark::State& s) { Each(s, Angles(20), [](float x) { return engine::Sin(double{x}); }); }
void BM_SinDoubleLibrary(benchmark::State& s) { Each(s, Angles(20), [](float x) { return std::sin(double{x}); }); }
// A scale of 2 keeps the arguments within -1 to 1, where an arc cosine exists.
void BM_AcosPortable(benchmark::State& s) { Each(s, Angles(2), [](float x) { return engine::Acos(x); }); }
void BM_AcosLibrary(benchmark::State& s) { Each(s, Angles(2), [](float x) { return std::acos(x); }); }
void BM_HypotPortable(benchmark::State& s) { Each(s, Angles(20), [](float x) { return engine::Hypot(double{x}, 3.0); }); }
void BM_HypotLibrary(benchmark::State& s) { Each(s, Angles(20), [](float x) { return std::hypot(double{x}, 3.0); }); }
// Degrees here, not radians: from -720 to about 718.6, two turns either way.
void BM_Rotate(benchmark::State& s) {
  Each(s, Angles(1440), [](float degrees) { return engine::Rotate({0, 1}, degrees); });
}

BENCHMARK(BM_SinPortable);
BENCHMARK(BM_SinLibrary);
BENCHMARK(BM_SinPortableHuge);
BENCHMARK(BM_SinLibraryHuge);
BENCHMARK(BM_SinDoublePortable);
BENCHMARK(BM_SinDoubleLibrary);
BENCHMARK(BM_AcosPortable);
BENCHMARK(BM_AcosLibrary);
BENCHMARK(BM_HypotPortable);
BENCHMARK(BM_HypotLibrary);
BENCHMARK(BM_Rotate);

}  // namespace

BENCHMARK_MAIN();

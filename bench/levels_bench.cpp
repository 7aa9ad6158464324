// Loading and checking a level pack of 200 full 18 x 18 levels, every grid written out.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "board/level_pack.h"
#include "support/temp_folder.h"

namespace {

// Row y, column x holds (x * 7 + y * 13 + seed) % modulo, plus `base`.
std::string Grid(int seed, int modulo, int base = 0) {
  // Rows and values get their comma in front, except the first, so no trailing comma needs
  // removing. With modulo 1 the remainder is 0 everywhere and the whole grid holds `base`.
  std::string text = "[";
  for (int y = 0; y < 18; ++y) {
    text += y ? ",[" : "[";
    for (int x = 0; x < 18; ++x) {
      if (x) text += ',';
      text += std::to_string(base + (x * 7 + y * 13 + seed) % modulo);
    }
    text += ']';
  }
  return text + "]";
}

// The level index seeds the grids, so neighbouring levels differ: chip values repeat after 7
// levels, block values after 10.
std::string FullPack(int levels) {
  static const char* const kFlagGrids[] = {"generator", "sugarDrop", "wallV", "wallH", "borderV", "borderH"};
  static const char* const kZeroGrids[] = {"gravity", "teleport", "jelly", "Wood", "WeedGold", "powerup"};
  std::string text = "[\n";
  for (int i = 0; i < levels; ++i) {
    text += i ? ",\n{" : "{";
    text += R"("width":18,"height":18,"chipCount":6,"target":"Block","limitation":"Moves","moveCount":30,)";
    text += R"("firstStarScore":1000,"secondStarScore":2000,"thirdStarScore":3000,"countOfEachTargetCount":[0,0,0,0,0,0])";
    text += ",\"slot\":" + Grid(0, 1, 1);
    // Modulo 2 gives a checkerboard that flips with each level: column 1 of row 0 holds 7 % 2 = 1
    // in level 0 and 8 % 2 = 0 in level 1.
    for (const char* g : kFlagGrids) text += std::string(",\"") + g + "\":" + Grid(i, 2);
    for (const char* g : kZeroGrids) text += std::string(",\"") + g + "\":" + Grid(0, 1);
    text += ",\"chip\":" + Grid(i, 7) + ",\"block\":" + Grid(i, 10) + "}";
  }
  return text + "\n]\n";
}

void BM_LoadAndCheckPack(benchmark::State& state) {
  test_support::TempFolder dir;
  // The pack is generated and written once, ahead of the loop, so the timing covers loading alone.
  const std::filesystem::path path = dir.Write("levels.json", FullPack(200));
  for (auto _ : state) {
    LevelPack pack = LoadLevelPack(path.string());
    if (!pack.ok() || pack.levels.size() != 200) state.SkipWithError("the generated pack did not read cleanly");
    benchmark::DoNotOptimize(pack);
  }
  // The integer division drops the remainder: 2,000,000 bytes would be shown as 1953 KiB.
  state.SetLabel(std::to_string(std::filesystem::file_size(path) / 1024) + " KiB");
}
BENCHMARK(BM_LoadAndCheckPack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Filling one frame's draw list: a full 18 x 18 board (cells, chips, a few effects) through
// the camera, and an interface of panels, buttons and labels; plus one pointer raycast.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/sorting_layers.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace {
using namespace engine;

// Each chip is a child of its cell and has no position of its own set, so it follows the cell's. A
// side of 18 makes 324 cells and 648 sprites.
void BuildBoard(int side) {
  SortingLayers::Set({"Default", "Field", "Chips", "Effects"});
  auto& camera = Scene::Create("Camera").Add<Camera>();
  camera.orthographicSize = static_cast<float>(side) * 0.9f;
  Object& board = Scene::Create("Board");
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) {
      // The halving is in integers: for 18 the columns run from -9 to 8, which puts them at -8.1
      // to 7.2, half a cell off centre.
      Vec2 at{static_cast<float>(x - side / 2) * 0.9f, static_cast<float>(y - side / 2) * 0.9f};
      Object& cell = Scene::Create("Cell", &board);
      cell.transform.localPosition = at;
      auto& ground = cell.Add<SpriteRenderer>();
      ground.sprite.name = "cell";
      ground.size = {0.9f, 0.9f};
      ground.sortingLayerName = "Field";
      Object& chip = Scene::Create("Chip", &cell);
      auto& face = chip.Add<SpriteRenderer>();
      face.sprite.name = "chip";
      face.size = {0.8f, 0.8f};
      face.sortingLayerName = "Chips";
      // Orders cycle through 0, 1 and 2 along a row or column, so chips next to each other differ
      // within their layer.
      face.sortingOrder = (x + y) % 3;
    }
}

// The panels are all stretched over the same canvas and so lie on top of one another, each with 8
// labelled buttons. Six panels give 48 buttons.
void BuildInterface(int panels) {
  Object& canvas = Scene::Create("Canvas");
  canvas.Add<Canvas>();
  for (int p = 0; p < panels; ++p) {
    Object& panel = Scene::Create("Panel", &canvas);
    panel.Add<RectTransform>().Stretch();
    panel.Add<CanvasGroup>();
    for (int b = 0; b < 8; ++b) {
      Object& button = Scene::Create("Button", &panel);
      auto& rt = button.Add<RectTransform>();
      // Buttons are 100 high and 110 apart, from -400 to 370, so those of one panel never overlap.
      rt.anchoredPosition = {0, static_cast<float>(b * 110 - 400)};
      rt.sizeDelta = {300, 100};
      button.Add<Image>().sprite.name = "button";
      button.Add<Button>();
      Object& label = Scene::Create("Label", &button);
      label.Add<RectTransform>().Stretch();
      label.Add<Text>().text = "Play";
    }
  }
}

// The first argument is the board's side, the second the number of panels. Both are built before
// the loop and stay out of the timing.
void BM_RenderFrame(benchmark::State& state) {
  BuildBoard(static_cast<int>(state.range(0)));
  BuildInterface(static_cast<int>(state.range(1)));
  DrawList list;
  for (auto _ : state) {
    RenderFrame(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  // Read after the loop, so it tells the size of the last frame's list.
  state.counters["items"] = static_cast<double>(list.items.size());
  // The scene outlives this function, which the library may call several times while it settles
  // the iteration count; left standing, the objects would add to the next run's.
  Runtime::Shutdown();
}
BENCHMARK(BM_RenderFrame)->Args({18, 6})->Unit(benchmark::kMicrosecond);

// Only the interface is built, with no board or camera, so the panels alone set the cost.
void BM_PointerRaycast(benchmark::State& state) {
  BuildInterface(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Raycast({360, 640}));
  Runtime::Shutdown();
}
BENCHMARK(BM_PointerRaycast)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

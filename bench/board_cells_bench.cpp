// An 18 x 18 board of cells with chips: one frame while it stands still, one while every
// chip travels to its cell, and the still-board test that waiting routines run each frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/cell_teleport.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/level_profile.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "session/animation_assistant.h"
#include "session/session_assistant.h"
#include "session/session_register.h"

namespace {

constexpr int kSide = 18;
constexpr float kDt = 1.0f / 60;

// LevelProfile::main() keeps this object's address after BuildBoard has returned, so it has static
// storage instead of living on the builder's stack.
LevelProfile g_level;

SessionAssistant& BuildBoard() {
  RegisterSession();
  LevelProfile::main() = &g_level;
  engine::Object& services = engine::Scene::Create("Services");
  auto& session = services.Add<SessionAssistant>();
  auto& field = services.Add<FieldAssistant>();
  services.Add<AnimationAssistant>();
  field.field = std::make_unique<Field>(kSide, kSide);
  // The list is static and each benchmark builds its own board, so it is emptied before cells with
  // the same keys are added again.
  Cell::all().Clear();
  engine::Object& folder = engine::Scene::Create("Cells");
  Cell::folder() = &folder;
  // The folder stays inactive until every cell has its x and y and is listed in Cell::all().
  folder.SetActive(false);
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) {
      engine::Object& object = engine::Scene::Create(Cell::ObjectName(x, y), &folder);
      object.transform.localPosition = {x * 0.7f, y * 0.7f};
      object.Add<ChipHolder>();
      object.Add<CellGravity>();
      Cell& cell = object.Add<Cell>();
      cell.x = x;
      cell.y = y;
      Cell::all().Add(cell.key(), &cell);
    }
  folder.SetActive(true);
  Cell::Initialize();
  for (const auto& [key, ref] : Cell::all()) {
    engine::Object& o = engine::Scene::Create("Chip");
    o.transform.SetPosition(ref->transform().position());
    Chip& c = o.Add<Chip>();
    // Neighbours never share an id: a step right adds 1 and a step up adds 2, modulo 6. Cell (4,
    // 3) gets 10 % 6 = 4, (5, 3) gets 5 and (4, 4) gets 0.
    c.id = (ref->x + 2 * ref->y) % 6;
    ref->SetChip(&c);
  }
  session.state.isPlaying = true;
  engine::Runtime::Frame(kDt);  // every chip comes to rest
  return session;
}

// The height is measured from the cell, not from the chip's present place, so repeated calls do
// not add up. Every cell must hold a chip, since the pointer is used unchecked.
void Lift(float height) {
  for (const auto& [key, ref] : Cell::all()) {
    Chip* c = ref->GetChip();
    c->transform().SetPosition(ref->transform().position() + engine::Vec2{0, height});
  }
}

void BM_StillBoardFrame(benchmark::State& state) {
  BuildBoard();
  for (auto _ : state) engine::Runtime::Frame(kDt);
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_StillBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_TravellingBoardFrame(benchmark::State& state) {
  BuildBoard();
  Lift(1000);  // far enough that nobody lands while measured
  long frames = 0;
  for (auto _ : state) {
    engine::Runtime::Frame(kDt);
    // 4096 frames of kDt are about 68 seconds of board time; the chips are then put back at full
    // height with the clock stopped.
    if (++frames % 4096 == 0) {
      state.PauseTiming();
      Lift(1000);
      state.ResumeTiming();
    }
  }
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_TravellingBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_CanIWait(benchmark::State& state) {
  SessionAssistant& session = BuildBoard();
  // No frame runs inside the loop, so every call asks about the same resting board.
  for (auto _ : state) benchmark::DoNotOptimize(session.state.CanIWait());
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_CanIWait)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// An 18 x 18 board fed by a generator on top of every column: one frame while it stands
// still (and the same with gravity held), and the frames of a fall in which every column
// drops by one cell and is refilled.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/cell_teleport.h"
#include "board/chip.h"
#include "board/chip_generator.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/gravity_register.h"
#include "board/level_profile.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "pieces/pieces_register.h"
#include "services/content_assistant.h"
#include "session/animation_assistant.h"
#include "session/session_assistant.h"

namespace {

constexpr int kSide = 18;
constexpr float kDt = 1.0f / 60;

LevelProfile g_level;

void BuildBoard() {
  RegisterGravity();
  RegisterPieces();  // the board's chips are made from the piece templates
  engine::Resources::SetRoot(CHIPFALL_CONTENT_DIR);
  g_level.width = g_level.height = kSide;
  LevelProfile::main() = &g_level;
  engine::Object& services = engine::Scene::Create("Services");
  services.SetActive(false);
  auto& session = services.Add<SessionAssistant>();
  auto& field = services.Add<FieldAssistant>();
  services.Add<AnimationAssistant>();
  auto& content = services.Add<ContentAssistant>();
  for (const std::string& colour : Chip::chipTypes) content.items.push_back({engine::TemplateRef{"SimpleChip" + colour}, ""});
  services.SetActive(true);
  field.field = std::make_unique<Field>(kSide, kSide);
  field.field->chipCount = 6;
  session.state.colorMask = {0, 1, 2, 3, 4, 5};
  Cell::all().Clear();
  engine::Object& folder = engine::Scene::Create("Cells");
  Cell::folder() = &folder;
  folder.SetActive(false);
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) {
      engine::Object& object = engine::Scene::Create(Cell::ObjectName(x, y), &folder);
      object.transform.localPosition = {x * 0.7f, y * 0.7f};
      object.Add<ChipHolder>();
      object.Add<CellGravity>();
      object.Add<CellTeleport>();
      Cell& cell = object.Add<Cell>();
      cell.x = x;
      cell.y = y;
      if (y == kSide - 1) object.Add<ChipGenerator>();
      Cell::all().Add(cell.key(), &cell);
    }
  folder.SetActive(true);
  Cell::Initialize();  // no cell names a teleport target, so every teleport goes
  CellGravity::Reshading();
  for (const auto& [key, ref] : Cell::all())
    field.GetNewSimpleChip(ref->x, ref->y, ref->transform().position(), (ref->x + 2 * ref->y) % 6);
  session.state.isPlaying = true;
  engine::Runtime::Frame(kDt);  // every chip comes to rest, the teleports are removed
}

void ClearBottomRow() {
  for (int x = 0; x < kSide; ++x)
    if (Chip* c = Cell::GetCell(x, 0)->GetChip()) engine::Scene::Destroy(&c->object());
  engine::Scene::FlushRemovals();
}

void BM_StillBoardFrame(benchmark::State& state) {
  BuildBoard();
  for (auto _ : state) engine::Runtime::Frame(kDt);
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_StillBoardFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the drivers held by a match in progress: the rest of the frame, so the
// difference is what gravity, generators and teleports cost on a still board.
void BM_StillBoardFrameHeld(benchmark::State& state) {
  BuildBoard();
  SessionAssistant::main()->state.SetMatching(1);
  for (auto _ : state) engine::Runtime::Frame(kDt);
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_StillBoardFrameHeld)->Unit(benchmark::kMicrosecond);

// From the frame the bottom row empties until the board is still again, every column shifts
// down one cell at once, its generator refills it, and all 324 chips travel and land.
void BM_FallingBoardFrame(benchmark::State& state) {
  BuildBoard();
  SessionAssistant& session = *SessionAssistant::main();
  // How many frames one fall takes, so the measured frames are all falling ones.
  ClearBottomRow();
  long fall = 0;
  while (!session.state.CanIAnimate() || fall == 0) {
    engine::Runtime::Frame(kDt);
    ++fall;
  }
  ClearBottomRow();
  long frames = 0;
  for (auto _ : state) {
    engine::Runtime::Frame(kDt);
    if (++frames % fall == 0) {
      state.PauseTiming();
      ClearBottomRow();
      state.ResumeTiming();
    }
  }
  state.counters["framesPerFall"] = static_cast<double>(fall);
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_FallingBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

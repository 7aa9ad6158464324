// The growth routine's spread step on an 18 x 18 board holding 100 weed and 100 jelly cells:
// after one swap without a break, one new weed and one new jelly are placed.
#include <benchmark/benchmark.h>

#include <memory>

#include "blockers/jelly.h"
#include "blockers/underlays_register.h"
#include "blockers/weed.h"
#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/cell_teleport.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/level_profile.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "services/content_assistant.h"
#include "session/session_assistant.h"

namespace {

constexpr int kSide = 18;
constexpr int kEach = 100;

LevelProfile g_level;

// Weed fills columns 0 to 5 from the left, jelly columns 12 to 17 from the right; columns 5
// and 6 are otherwise empty, every other cell holds a chip.
void BuildBoard() {
  RegisterUnderlaysAndWeed();
  engine::Resources::SetRoot(CHIPFALL_CONTENT_DIR);
  g_level.width = g_level.height = kSide;
  LevelProfile::main() = &g_level;
  engine::Object& services = engine::Scene::Create("Services");
  services.SetActive(false);
  services.Add<SessionAssistant>();
  auto& field = services.Add<FieldAssistant>();  // the chip mirrors
  auto& content = services.Add<ContentAssistant>();
  for (const char* name : {"SingleLayerJelly", "Weed"}) content.items.push_back({engine::TemplateRef{name}, ""});
  services.SetActive(true);
  field.field = std::make_unique<Field>(kSide, kSide);
  Cell::all().Clear();
  engine::Object& folder = engine::Scene::Create("Cells");
  Cell::folder() = &folder;
  folder.SetActive(false);
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) {
      engine::Object& object = engine::Scene::Create(Cell::ObjectName(x, y), &folder);
      object.transform.localPosition = {static_cast<float>(x) * 0.7f, static_cast<float>(y) * 0.7f};
      object.Add<ChipHolder>();
      object.Add<CellGravity>();
      object.Add<CellTeleport>();
      Cell& cell = object.Add<Cell>();
      cell.x = x;
      cell.y = y;
      Cell::all().Add(cell.key(), &cell);
    }
  folder.SetActive(true);
  Cell::Initialize();
  for (int i = 0; i < kEach; ++i) {
    Cell& weedCell = *Cell::GetCell(i / kSide, i % kSide);
    engine::Object* o = content.GetItem("Weed", weedCell.transform().position());
    o->transform.SetParent(&weedCell.object());
    Weed& weed = *o->Get<Weed>();
    weed.cell = &weedCell;
    weedCell.block = &weed;
    weed.Initialize();

    Cell& jellyCell = *Cell::GetCell(kSide - 1 - i / kSide, i % kSide);
    engine::Object* j = content.GetItem("SingleLayerJelly", jellyCell.transform().position());
    j->name = Jelly::ObjectName(jellyCell.x, jellyCell.y);
    j->transform.SetParent(&jellyCell.object());
    jellyCell.jelly = j->Get<Jelly>();
  }
  for (const auto& [key, ref] : Cell::all()) {
    if (ref->block || ref->x == 5 || ref->x == 6) continue;
    engine::Object& chip = engine::Scene::Create("Chip", &ref->object());
    ref->SetChip(&chip.Add<Chip>());
  }
  engine::Runtime::Frame(1.0f / 60);  // the jellies list themselves; nothing plays, so nothing moves
}

// Takes back the weed and jelly the last step placed.
void Undo() {
  Weed* weed = Weed::all().back().get();
  if (Cell* cell = weed->cell.get()) {
    cell->block = nullptr;
    cell->gravity = true;
  }
  engine::Scene::Destroy(&weed->object());
  engine::Scene::Destroy(&Jelly::all().back()->object());
  engine::Scene::FlushRemovals();
}

void BM_SpreadStep(benchmark::State& state) {
  BuildBoard();
  SessionAssistant& session = *SessionAssistant::main();
  Weed::ResetGrowth(0);
  Jelly::ResetGrowth(0);
  for (auto _ : state) {
    ++session.state.swapEvent;
    Weed::GrowthStep();
    Jelly::GrowthStep();
    state.PauseTiming();
    if (Weed::all().size() != kEach + 1 || Jelly::all().size() != kEach + 1) {
      state.SkipWithError("the step placed no weed or no jelly");
      break;
    }
    Undo();
    state.ResumeTiming();
  }
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_SpreadStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

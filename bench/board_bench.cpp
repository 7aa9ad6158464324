// Building a board from a level record: every cell from its template, generators on the
// top row, linking, the shadow map and a chip in every cell (no blockers). The previous
// board's removal at the end of its frame is left out of the timing.
#include <benchmark/benchmark.h>

#include <string>

#include "board/cell.h"
#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/field_register.h"
#include "board/level_profile.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "pieces/pieces_register.h"
#include "services/content_assistant.h"
#include "session/session_assistant.h"

namespace {

void BM_BuildBoard(benchmark::State& state) {
  RegisterFieldConstruction();
  RegisterPieces();  // the board's chips are made from the piece templates
  engine::Resources::SetRoot(CHIPFALL_CONTENT_DIR);
  const int side = static_cast<int>(state.range(0));
  LevelProfile level;
  level.width = level.height = side;
  level.chipCount = 6;
  LevelProfile::main() = &level;

  engine::Object& services = engine::Scene::Create("Services");
  services.SetActive(false);
  services.Add<SessionAssistant>();
  FieldAssistant& builder = services.Add<FieldAssistant>();
  ContentAssistant& content = services.Add<ContentAssistant>();
  for (const char* name : {"SlotEmpty_0", "SlotEmpty_1"}) content.items.push_back({engine::TemplateRef{name}, ""});
  for (const std::string& colour : Chip::chipTypes) content.items.push_back({engine::TemplateRef{"SimpleChip" + colour}, ""});
  services.SetActive(true);

  for (auto _ : state) {
    builder.CreateField();
    state.PauseTiming();
    if (Cell::all().size() != static_cast<size_t>(side * side)) state.SkipWithError("the board was not built whole");
    engine::Runtime::Frame(1.0f / 60);  // the board removed by the next build goes here
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(side) + " x " + std::to_string(side));
  engine::Runtime::Shutdown();
  LevelProfile::main() = nullptr;
}
BENCHMARK(BM_BuildBoard)->Arg(9)->Arg(18)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Two colour bombs mixed in the middle of a full 18 x 18 board: the frames from the mix until
// the board is still again (every chip hidden square by square, a score bubble each, play
// paused meanwhile). Each iteration is one of those frames; the slowest is reported too.
// The second benchmark leaves the score bubbles out, for the effect's own share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/cell_teleport.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/level_profile.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "game/gameplay_setup.h"
#include "pieces/bomb_mix_effect.h"
#include "services/content_assistant.h"
#include "session/animation_assistant.h"
#include "session/session_assistant.h"

namespace {

constexpr int kSide = 18;
constexpr float kDt = 1.0f / 60;

LevelProfile g_level;

void BuildBoard(bool bubbles) {
  RegisterGameplay();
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
  content.items.push_back({engine::TemplateRef{"ColorColorMixEffect"}, ""});
  if (bubbles) content.items.push_back({engine::TemplateRef{"ScoreBubble"}, ""});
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
      field.field->cells(x, y) = true;
      Cell::all().Add(cell.key(), &cell);
    }
  folder.SetActive(true);
  Cell::Initialize();
  CellGravity::Reshading();
  for (const auto& [key, ref] : Cell::all())
    field.GetNewSimpleChip(ref->x, ref->y, ref->transform().position(), (ref->x + 2 * ref->y) % 6);
  session.state.isPlaying = true;
  engine::Runtime::Frame(kDt);
  BombMixEffect::Initialize();
  // The swap has hidden both colour bombs; the mix takes the middle cell.
  Cell* middle = Cell::GetCell(kSide / 2, kSide / 2);
  middle->GetChip()->HideChip(true);
  BombMixEffect::Mix({"ColorBomb", "ColorBomb"}, middle->chipHolder.get(), -1);
}

bool Still() {
  const SessionAssistant* s = SessionAssistant::main();
  return s && s->state.isPlaying && s->state.matching() == 0 && engine::Scene::FindAll<BombMixEffect>().empty();
}

void MixFrames(benchmark::State& state, bool bubbles) {
  engine::Log::Capture quiet;  // without bubbles, each missing one is a log line
  BuildBoard(bubbles);
  double slowest = 0;
  long frames = 0, runs = 1, over = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::Runtime::Frame(kDt);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    slowest = std::max(slowest, us);
    over += us > 200;
    ++frames;
    if (Still()) {
      state.PauseTiming();
      engine::Runtime::Shutdown();
      quiet.Clear();
      BuildBoard(bubbles);
      ++runs;
      state.ResumeTiming();
    }
  }
  state.counters["slowestFrame_us"] = slowest;
  state.counters["framesOver200us"] = static_cast<double>(over);
  state.counters["framesPerMix"] = static_cast<double>(frames) / static_cast<double>(runs);
  engine::Runtime::Shutdown();
}

void BM_ColorColorMixFrame(benchmark::State& state) { MixFrames(state, true); }
BENCHMARK(BM_ColorColorMixFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_ColorColorMixFrameNoBubbles(benchmark::State& state) { MixFrames(state, false); }
BENCHMARK(BM_ColorColorMixFrameNoBubbles)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();

// The match analysis of every cell of a full 18 x 18 board: one cell at a time (as a swap
// asks) and as the solution routine's pass each frame; on a board with no match (the usual
// case between moves: a pass after one that found nothing and with nothing changed since
// costs next to nothing) and on one made of runs of three (every cell yields a solution and
// its goalValues). Then the move search over a full board of six colours with no match
// lying ready, as the hint and the shuffle call it, rated for a score level and for each goal.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/board_changes.h"
#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/level_profile.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "session/session_assistant.h"
#include "session/session_register.h"

namespace {

constexpr int kSide = 18;

LevelProfile g_level;

using Colouring = int (*)(int x, int y);
int NoMatch(int x, int y) { return (x + 2 * y) % 6; }
int RunsOfThree(int x, int y) { return (x / 3 + y) % 6; }

// Six colours at random, redrawn where a colour would make a run of three with the cells
// to its left or below: a board as a level leaves it between moves.
int g_colours[kSide][kSide];
int Scattered(int x, int y) {
  static const bool drawn = [] {
    unsigned state = 12345;
    for (int cy = 0; cy < kSide; ++cy)
      for (int cx = 0; cx < kSide; ++cx) {
        int c;
        do {
          state = state * 1103515245u + 12345u;
          c = static_cast<int>((state >> 16) % 6);
        } while ((cx >= 2 && g_colours[cx - 1][cy] == c && g_colours[cx - 2][cy] == c) ||
                 (cy >= 2 && g_colours[cx][cy - 1] == c && g_colours[cx][cy - 2] == c));
        g_colours[cx][cy] = c;
      }
    return true;
  }();
  (void)drawn;
  return g_colours[x][y];
}

SessionAssistant& BuildBoard(Colouring colour) {
  RegisterSession();
  g_level.width = g_level.height = kSide;
  LevelProfile::main() = &g_level;
  engine::Object& services = engine::Scene::Create("Services");
  auto& session = services.Add<SessionAssistant>();
  auto& field = services.Add<FieldAssistant>();
  field.field = std::make_unique<Field>(kSide, kSide);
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
      Cell& cell = object.Add<Cell>();
      cell.x = x;
      cell.y = y;
      Cell::all().Add(cell.key(), &cell);
      field.field->cells(x, y) = true;
    }
  folder.SetActive(true);
  Cell::Initialize();
  for (const auto& [key, ref] : Cell::all()) {
    engine::Object& o = engine::Scene::Create("Chip");
    Chip& c = o.Add<Chip>();
    c.id = colour(ref->x, ref->y);
    c.chipType = "SimpleChip";
    ref->SetChip(&c);
    o.transform.localPosition = {};
    c.move = false;  // at rest in its cell
  }
  session.state.isPlaying = true;
  return session;
}

void AnalyseEveryCell(benchmark::State& state, Colouring colour) {
  BuildBoard(colour);
  std::vector<ChipHolder*> holders;
  for (const auto& [key, ref] : Cell::all()) holders.push_back(ref->chipHolder.get());
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (ChipHolder* h : holders) found += h->AnalyzeMatch().has_value();
    benchmark::DoNotOptimize(found);
  }
  state.counters["solutions"] = found;
  engine::Runtime::Shutdown();
}

void BM_AnalyzeMatchNoMatch(benchmark::State& state) { AnalyseEveryCell(state, NoMatch); }
BENCHMARK(BM_AnalyzeMatchNoMatch)->Unit(benchmark::kMicrosecond);

void BM_AnalyzeMatchRunsOfThree(benchmark::State& state) { AnalyseEveryCell(state, RunsOfThree); }
BENCHMARK(BM_AnalyzeMatchRunsOfThree)->Unit(benchmark::kMicrosecond);

// The solution routine's pass: every cell's analysis from one look at the board.
void FindSolutions(benchmark::State& state, Colouring colour) {
  SessionAssistant& session = BuildBoard(colour);
  size_t found = 0;
  for (auto _ : state) {
    std::vector<Solution> solutions = session.matches.FindSolutions();
    found = solutions.size();
    benchmark::DoNotOptimize(solutions);
  }
  state.counters["solutions"] = static_cast<double>(found);
  engine::Runtime::Shutdown();
}

void BM_FindSolutionsNoMatch(benchmark::State& state) { FindSolutions(state, NoMatch); }
BENCHMARK(BM_FindSolutionsNoMatch)->Unit(benchmark::kMicrosecond);

void BM_FindSolutionsRunsOfThree(benchmark::State& state) { FindSolutions(state, RunsOfThree); }
BENCHMARK(BM_FindSolutionsRunsOfThree)->Unit(benchmark::kMicrosecond);

// The pass on a board with no match when something did change: a chip in the middle of the
// board comes to rest (its row and column are looked at again), or the whole board is new
// (every cell is read and analysed).
void BM_FindSolutionsNoMatchOneChipLands(benchmark::State& state) {
  SessionAssistant& session = BuildBoard(NoMatch);
  Chip* chip = Cell::GetCell(kSide / 2, kSide / 2)->GetChip();
  for (auto _ : state) {
    chip->move = true;
    chip->StateChanged();
    benchmark::DoNotOptimize(session.matches.FindSolutions());
    chip->move = false;
    chip->StateChanged();
    benchmark::DoNotOptimize(session.matches.FindSolutions());
  }
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_FindSolutionsNoMatchOneChipLands)->Unit(benchmark::kMicrosecond);

void BM_FindSolutionsNoMatchNewBoard(benchmark::State& state) {
  SessionAssistant& session = BuildBoard(NoMatch);
  for (auto _ : state) {
    BoardChanges::MarkAll();
    benchmark::DoNotOptimize(session.matches.FindSolutions());
  }
  engine::Runtime::Shutdown();
}
BENCHMARK(BM_FindSolutionsNoMatchNewBoard)->Unit(benchmark::kMicrosecond);

// The move search: two trial analyses for each of the 612 neighbouring pairs.
void FindMoves(benchmark::State& state, Colouring colour) {
  SessionAssistant& session = BuildBoard(colour);
  size_t found = 0;
  for (auto _ : state) {
    std::vector<Move> moves = session.moves.FindMoves();
    found = moves.size();
    benchmark::DoNotOptimize(moves);
  }
  state.counters["moves"] = static_cast<double>(found);
  engine::Runtime::Shutdown();
}

void BM_FindMovesScattered(benchmark::State& state) { FindMoves(state, Scattered); }
BENCHMARK(BM_FindMovesScattered)->Unit(benchmark::kMicrosecond);

void BM_FindMovesNoMatch(benchmark::State& state) { FindMoves(state, NoMatch); }
BENCHMARK(BM_FindMovesNoMatch)->Unit(benchmark::kMicrosecond);

// The same search rated for each of the nine goals (the argument is the goal's number).
void BM_FindMovesScatteredByGoal(benchmark::State& state) {
  g_level.target = static_cast<FieldTarget>(state.range(0));
  FindMoves(state, Scattered);
  g_level.target = FieldTarget::None;
}
BENCHMARK(BM_FindMovesScatteredByGoal)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

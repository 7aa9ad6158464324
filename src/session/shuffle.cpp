// The shuffle: a board that has settled with no move left is shuffled until it has a move
// and no match lies ready (a ready match is broken by moving one of its chips away, not
// resolved). A board that no shuffle can help is given up after 101 passes.
#include <string>
#include <string_view>
#include <vector>

#include "board/cell.h"
#include "board/chip.h"
#include "board/game_utils.h"
#include "board/play_state.h"
#include "engine/log.h"
#include "engine/random.h"
#include "services/audio_assistant.h"
#include "services/toast.h"
#include "session/animation_assistant.h"
#include "session/level_end.h"
#include "session/match_resolver.h"
#include "session/move_search.h"
#include "session/shuffle.h"

namespace {

constexpr float kShuffleSettle = 0.2f;
constexpr int kMaxPasses = 100;
constexpr std::string_view kSugar = "SugarChip";
constexpr std::string_view kStone = "Block";

Chip* ChipIn(const engine::Ref<Cell>& ref) {
  const Cell* cell = ref.get();
  return cell ? cell->GetChip() : nullptr;
}

bool Stays(const Chip* c) { return c->chipType == kSugar || c->chipType == kStone; }

void SwapNow(Chip* a, Chip* b) {
  if (AnimationAssistant::main()) AnimationAssistant::main()->SwapTwoItemNow(a, b);
}

// The board as its cells own it: for as long as it lives, the chips still gliding to the
// cells an earlier pass gave them count as arrived. Otherwise every pass after the first
// would find no chip able to match, no move and no ready match, and a board that only
// needed its ready matches broken would be given up.
class Landed {
 public:
  Landed() {
    for (const auto& entry : Cell::all()) {
      const Cell* cell = entry.second.get();
      Chip* c = cell ? cell->GetChip() : nullptr;
      if (c && c->move && !c->destroying) {
        c->move = false;
        c->StateChanged();
        gliding_.push_back(c);
      }
    }
  }
  ~Landed() {
    for (Chip* c : gliding_) {
      c->move = true;
      c->StateChanged();
    }
  }
  Landed(const Landed&) = delete;
  Landed& operator=(const Landed&) = delete;

 private:
  std::vector<Chip*> gliding_;
};

}  // namespace

engine::Routine Shuffle::ShuffleRoutine() {
  int shuffleOrder = 0;  // the board generation of the last look
  for (;;) {
    co_await GameUtils::WaitFor(
        [this] {
          const AnimationAssistant* swaps = AnimationAssistant::main();
          return state_.CanIAnimate() && !state_.isShuffle && !(swaps && swaps->swapping);
        },
        kShuffleSettle);
    if (shuffleOrder < state_.eventCount && !state_.targetRoutineIsOver) {
      shuffleOrder = state_.eventCount;
      co_await Run(false);
    }
  }
}

engine::Routine Shuffle::Run(bool f) {
  std::vector<Move> moves = moves_.FindMoves();
  engine::Log::Debug("tron move " + std::to_string(moves.size()));
  if ((!f && !moves.empty()) || !state_.isPlaying || state_.isShuffle) co_return;
  state_.isShuffle = true;
  // The player is told why the chips move by themselves.
  Toast::ShowMessage("No moves left: shuffling", Toast::Position::top, Toast::Time::twoSecond);
  std::vector<engine::Ref<Cell>> cells;
  cells.reserve(Cell::all().size());
  for (const auto& entry : Cell::all()) cells.push_back(entry.second);

  RawShuffle(cells);
  std::vector<Solution> solutions;
  auto look = [&] {
    const Landed landed;
    moves = moves_.FindMoves();
    solutions = matches_.FindSolutions();
  };
  look();
  for (int passes = 0;; ++passes) {
    if (solutions.empty() && !moves.empty()) {
      state_.isShuffle = false;
      AudioAssistant::Shot("Shuffle");
      co_return;
    }
    if (passes > kMaxPasses) {
      end_.ShowLosePopup();
      co_return;
    }
    if (solutions.empty()) {
      RawShuffle(cells);
    } else if (cells.size() >= 2) {
      // Each ready match loses one of its chips to a random cell of another colour.
      for (size_t i = 0; i < solutions.size(); ++i) {
        const Solution& s = solutions[i];
        Chip* other = ChipIn(cells[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(cells.size()) - 1))]);
        if (!other || other->chipType == kSugar || other->id == s.id || other->chipType == kStone) continue;
        if (i < cells.size())
          if (const Chip* near = ChipIn(cells[i]); near && near->chipType == kStone) continue;
        if (s.chips.size() < 2) continue;
        const auto& pick = s.chips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(s.chips.size()) - 1))];
        SwapNow(pick.get(), other);
      }
    }
    look();
    co_await engine::NextFrame{};
  }
}

void Shuffle::RawShuffle(const std::vector<engine::Ref<Cell>>& cells) {
  state_.EventCounter();
  for (size_t i = 0; i < cells.size(); ++i) {
    // An earlier cell, other than the one just before (the first two both take the first).
    const size_t a = i < 2 ? 0 : static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i) - 1));
    Chip* ci = ChipIn(cells[i]);
    Chip* ca = ChipIn(cells[a]);
    if (!ci || !ca || Stays(ci) || Stays(ca)) continue;
    SwapNow(ci, ca);
  }
}

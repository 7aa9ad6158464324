// The hint: once the board has been still for five seconds, the chips of the match of a move
// that serves the goal best (one of them, drawn, when several rate alike) flash until
// something happens on the board.
#include <algorithm>
#include <vector>

#include "board/board_events.h"
#include "board/chip.h"
#include "board/game_utils.h"
#include "board/play_state.h"
#include "engine/random.h"
#include "session/hint.h"
#include "session/move_search.h"

namespace {

constexpr float kHintDelay = 5;

}  // namespace

engine::Routine Hint::ShowingHintRoutine() {
  int hintOrder = 0;  // the board generation of the last hint
  co_await engine::Seconds{1};
  if (state_.reachedTheTarget) co_return;
  for (;;) {
    while (!state_.isPlaying) co_await engine::NextFrame{};
    co_await GameUtils::WaitFor([this] { return state_.CanIWait(); }, kHintDelay);
    if (hintOrder < state_.eventCount) {
      hintOrder = state_.eventCount;
      ShowHint();
    }
    if (state_.reachedTheTarget) co_return;
  }
}

void Hint::ShowHint() {
  if (!state_.isPlaying) return;
  const std::vector<Move> moves = moves_.FindMoves();
  if (moves.empty()) return;
  int best = moves.front().goalValue;
  for (const Move& m : moves) best = std::max(best, m.goalValue);
  std::vector<const Move*> top;
  for (const Move& m : moves)
    if (m.goalValue == best) top.push_back(&m);
  const Move& move = *top[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(top.size())))];
  // A pair of pieces that mix makes no match to show.
  if (!move.solution) return;
  for (const auto& ref : move.solution->chips)
    if (Chip* c = ref.get()) c->Flashing(state_.eventCount);
  BoardEvents::hinted().Invoke(move.solution->chips);
}

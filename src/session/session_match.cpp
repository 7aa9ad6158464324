// Collecting the board's matches and resolving the best of them that do not overlap: the
// chips are scored and destroyed, gold spreads over them, and a match of four or more
// leaves the special piece its shape rule names.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/board_events.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/match_board.h"
#include "board/play_state.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/match_resolver.h"

namespace {

// Cells that exist and hold a chip, until a chosen match takes them.
class FreeCells {
 public:
  FreeCells(int width, int height) : width_(width), height_(height), free_(static_cast<size_t>(width * height)) {
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y) {
        const Cell* s = Cell::GetCell(x, y);
        free_[Index(x, y)] = s && s->GetChip();
      }
  }
  bool Free(const Cell* s) const { return s && Inside(s->x, s->y) && free_[Index(s->x, s->y)]; }
  void Take(const Cell* s) {
    if (s && Inside(s->x, s->y)) free_[Index(s->x, s->y)] = false;
  }

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  size_t Index(int x, int y) const { return static_cast<size_t>(y * width_ + x); }
  int width_;
  int height_;
  std::vector<bool> free_;
};

bool AllFree(const FreeCells& cells, const ChipList& chips) {
  for (const auto& ref : chips) {
    const Chip* c = ref.get();
    if (!c || !cells.Free(c->cell())) return false;
  }
  return true;
}

int MovementID(const engine::Ref<Chip>& ref) {
  const Chip* c = ref.get();
  return c ? c->movementID : -1;
}

}  // namespace

std::vector<Solution> MatchResolver::FindSolutions() const {
  // Every cell is a child of the board's container; the match board keeps them in the
  // order they were registered in, and looks again only where something changed.
  if (engine::Object* folder = Cell::folder().get()) {
    if (!folder->activeInHierarchy()) return {};
    return MatchBoard::Current().FindSolutions();
  }
  std::vector<Solution> found;
  const MatchBoard& board = MatchBoard::Current();
  for (const ChipHolder* holder : engine::Scene::FindAll<ChipHolder>())
    if (std::optional<Solution> s = board.Analyse(*holder)) found.push_back(std::move(*s));
  return found;
}

const ShapeRule* MatchResolver::GetCombination(const Solution& s) const {
  for (const ShapeRule& r : rules_) {
    bool fits = false;
    if (s.count == 4)
      fits = r.minCount == 4 && (s.v ? r.horizontal : r.vertical);  // the flag across the line
    else if (s.count >= 5)
      fits = r.minCount == 5 && (s.v && s.h ? r.horizontal && r.vertical : !r.horizontal);
    if (fits) return &r;
  }
  return nullptr;
}

void MatchResolver::MatchSolutions(std::vector<Solution>& solutions) {
  // A shuffle pass may leave a match for the next pass to break; it is no one's to take.
  if (!state_.isPlaying || state_.isShuffle) return;
  std::ranges::stable_sort(solutions, std::ranges::greater{}, &Solution::goalValue);

  FreeCells cells(FieldAssistant::width(), FieldAssistant::height());
  std::vector<Solution*> accepted;
  for (Solution& s : solutions) {
    if (!AllFree(cells, s.chips)) continue;
    for (const auto& ref : s.chips) cells.Take(ref->cell());
    accepted.push_back(&s);
  }
  if (!accepted.empty())
    if (const Cell* centre = Cell::GetCell(accepted.front()->x, accepted.front()->y))
      BoardEvents::matched().Invoke(static_cast<int>(accepted.size()), centre->transform().position());

  for (Solution* s : accepted) {
    state_.EventCounter();
    FieldAssistant::WeedGoldGrow(s->chips);

    const float factor = std::ldexp(1.0f, s->count - 3) / static_cast<float>(s->count);
    for (const auto& ref : s->chips) {
      Chip* c = ref.get();
      if (!c || (c->id != 10 && c->id != s->id) || !c->cell()) continue;
      // The rest of the match waits for a later pass.
      if (!c->IsMatchable()) break;
      c->SetScore(factor);
      c->DestroyChip();
    }

    // The new piece goes where the player's eye is: the most recently moved chip.
    std::ranges::stable_sort(s->chips, std::ranges::greater{}, MovementID);
    // A match of three leaves nothing, and the matches after it wait for the next pass.
    if (s->count == 3) return;

    const ShapeRule* rule = GetCombination(*s);
    if (!rule) {
      engine::Log::Warning("SessionAssistant: no shape rule for a match of " + std::to_string(s->count) +
                           (s->h && s->v ? " across and down" : " in a line"));
      continue;
    }
    // A chip that stays (a blocker over it took the hit) keeps its cell: the piece taking
    // that cell would leave it on the board without one.
    auto plain = std::ranges::find_if(s->chips, [](const engine::Ref<Chip>& ref) {
      const Chip* c = ref.get();
      return c && c->chipType == "SimpleChip" && c->destroying;
    });
    if (plain == s->chips.end()) continue;
    const Cell* cell = (*plain)->cell();
    if (cell && FieldAssistant::main())
      if (const Chip* made = FieldAssistant::main()->GetNewBomb(cell->x, cell->y, rule->powerup, cell->transform().position(), s->id))
        BoardEvents::pieceMade().Invoke(cell->transform().position(), made->powerId, s->id);
  }
}

// The swaps of AnimationAssistant: the player's animated swap with its way back, the mix of
// two special pieces, the shuffle's instant exchange, and the push of explosions.
#include <algorithm>
#include <optional>
#include <string>

#include "board/block_interface.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "pieces/bomb_mix_effect.h"
#include "services/audio_assistant.h"
#include "services/content_assistant.h"
#include "session/animation_assistant.h"

using engine::Vec2;

namespace {

// Compared with powerId when two special pieces mix; a powerId of 0 there means a plain chip.
constexpr int kColorBomb = 3;

// A chip whose object is on its way out counts as gone.
Chip* Present(const engine::Ref<Chip>& ref) {
  Chip* c = ref.get();
  return c && !c->object().destroying() ? c : nullptr;
}

// A chip without a cell counts as not blocked, so callers check parentCell on their own.
bool Blocked(const Chip& c) {
  const Cell* cell = c.cell();
  return cell && cell->block;
}

// Every limitation but Time, and a missing level profile, is judged by the moves left.
bool LimitLeft(const PlayState& session) {
  const LevelProfile* level = LevelProfile::main();
  if (level && level->limitation == Limitation::Time) return session.timeLeft > 0;
  return session.movesCount > 0;
}


// A missing holder and a cell without a match both give 0, so the caller can add up two cells and
// compare the sum with zero.
int MatchedChips(ChipHolder* holder) {
  if (!holder) return 0;
  std::optional<Solution> s = holder->AnalyzeMatch();
  return s ? s->count : 0;
}

void SwapFx(const Cell* cell) {
  if (cell && ContentAssistant::main()) ContentAssistant::main()->GetItem("swapFx", cell->transform().position());
}

// The clamp matters on the way back: progress may start past the duration, and 0.21 of 0.2 seconds
// would otherwise put the chip beyond its cell.
void Place(Chip& c, Vec2 from, Vec2 to, float t) { c.transform().SetPosition(Vec2::Lerp(from, to, std::clamp(t, 0.f, 1.f))); }

void SetMovable(Chip* a, Chip* b, bool movable) {
  if (a) a->canMove = movable;
  if (b) b->canMove = movable;
}

int NextMovementID() { return PlayState::Current() ? PlayState::Current()->GetMovementID() : 0; }

// The swap's share of animate goes back once, and never below zero (a level reset in the
// middle of a swap has zeroed it already).
void Release(AnimationAssistant& self) {
  self.swapping = false;
  if (PlayState* s = PlayState::Current()) s->animate = std::max(0, s->animate - 1);
}

}  // namespace

// A neighbour cell without a chip passes null for b, which Accepts turns down.
void AnimationAssistant::PlayerSwap(Chip* chip, Side side) {
  ChipHolder* holder = chip ? chip->parentCell.get() : nullptr;
  Cell* next = holder ? (*holder)[side] : nullptr;
  if (next && AnimationAssistant::main()) AnimationAssistant::main()->SwapTwoItem(chip, next->GetChip(), false);
}

bool AnimationAssistant::Accepts(const Chip* a, const Chip* b) const {
  const PlayState* session = PlayState::Current();
  if (!swapsAllowed || swapping || !a || !b || !session) return false;
  if (a->destroying || b->destroying || a->chipType == "Block" || b->chipType == "Block") return false;
  if (!a->parentCell || !b->parentCell || Blocked(*a) || Blocked(*b)) return false;
  // Must be asked before the routine raises animate for its own swap.
  return session->CanIAnimate() && LimitLeft(*session);
}

void AnimationAssistant::SwapTwoItem(Chip* a, Chip* b, bool force) {
  // The routine runs to its first wait inside this call, so swapping is already set when a second
  // swap is asked for in the same frame.
  if (PlayState::Current() && PlayState::Current()->isPlaying) StartRoutine(SwapTwoItemRoutine(a, b, force));
}

// Chips can go while the routine waits, so the raw pointers are good only until the next co_await
// and are fetched again through the Refs after it.
engine::Routine AnimationAssistant::SwapTwoItemRoutine(engine::Ref<Chip> refA, engine::Ref<Chip> refB, bool force) {
  Chip* a = Present(refA);
  Chip* b = Present(refB);
  if (!Accepts(a, b)) co_return;

  const bool mix = BombMixEffect::ContainsPair(a->chipType, b->chipType);
  SwapFx(a->cell());
  SwapFx(b->cell());

  int movesUsed = 0;
  // Raised once here; every way out from now on has to pass through Release exactly once, or
  // animate stays too high.
  ++PlayState::Current()->animate;
  swapping = true;
  // Kept from before the exchange, because parentCell changes with SetChip and the way back needs
  // the original cells.
  engine::Ref<ChipHolder> holderA = a->parentCell;
  engine::Ref<ChipHolder> holderB = b->parentCell;
  const Vec2 posA = holderA->transform().position();
  const Vec2 posB = holderB->transform().position();
  SetMovable(a, b, false);
  float progress = 0;

  // With 0.2 seconds and frames of 0.06, the chips are drawn at 0, 0.3, 0.6 and 0.9 of the way;
  // the exact end is set after the loop. A duration of zero skips the loop, and with it the
  // division.
  while (progress < swapDuration) {
    a = Present(refA);
    b = Present(refB);
    if (!a || !b) {
      // Whoever is left still belongs to its own cell and glides back to it.
      SetMovable(a, b, true);
      Release(*this);
      co_return;
    }
    Place(*a, posA, posB, progress / swapDuration);
    Place(*b, posB, posA, progress / swapDuration);
    progress += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  a = Present(refA);
  b = Present(refB);
  if (!a || !b || !holderA || !holderB) {
    SetMovable(a, b, true);
    Release(*this);
    co_return;
  }

  a->transform().SetPosition(posB);
  b->transform().SetPosition(posA);
  a->movementID = NextMovementID();
  b->movementID = NextMovementID();
  // The exchange comes before the match check, since MatchedChips has to judge the board with both
  // chips in their new cells.
  holderB->SetChip(a);
  holderA->SetChip(b);
  SetMovable(a, b, true);

  if (mix) {
    engine::Log::Debug("mix effect");
    swapping = false;
    // Types, cell and id are read before HideChip is called on either piece.
    const BombPair pair{a->chipType, b->chipType};
    const bool colourBombFirst = a->powerId == kColorBomb;
    // After the exchange a stands in holderB and b in holderA. Cell and id therefore belong to the
    // same piece: b when a is the colour bomb, otherwise a.
    ChipHolder* where = colourBombFirst ? holderA.get() : holderB.get();
    const int id = colourBombFirst ? b->id : a->id;
    // A plain chip mixed with a colour bomb stays; every other piece of a mix leaves.
    const bool keepA = a->powerId == 0 && b->powerId == kColorBomb;
    // With a at powerId 0 and b at 3, keepA is true and keepB false, so only the bomb is hidden.
    const bool keepB = b->powerId == 0 && a->powerId == kColorBomb;
    if (!keepA) a->HideChip(true);
    if (!keepB) b->HideChip(true);
    BombMixEffect::Mix(pair, where, id);
    co_await engine::Seconds{0.3};
    if (PlayState* s = PlayState::Current()) --s->movesCount;
    Release(*this);
    co_return;
  }

  // Charged in advance and taken back if the swap fails, so the session loses 1 or 0 moves at the
  // end.
  ++movesUsed;
  const int matched = MatchedChips(holderA.get()) + MatchedChips(holderB.get());
  if (matched == 0 && !force) {
    AudioAssistant::Shot("SwapFailed");
    SetMovable(a, b, false);
    // The same end points with falling progress make the chips retrace their path.
    while (progress > 0) {
      a = Present(refA);
      b = Present(refB);
      if (!a || !b) break;
      Place(*a, posA, posB, progress / swapDuration);
      Place(*b, posB, posA, progress / swapDuration);
      progress -= engine::Time::deltaTime();
      co_await engine::NextFrame{};
    }
    a = Present(refA);
    b = Present(refB);
    // A chip that went on the way back leaves the other to glide home on its own.
    if (a && b) {
      a->transform().SetPosition(posA);
      b->transform().SetPosition(posB);
    }
    if (a) a->movementID = NextMovementID();
    if (b) b->movementID = NextMovementID();
    // Each surviving chip gets its own cell back, even when the other one is gone.
    if (b && holderB) holderB->SetChip(b);
    if (a && holderA) holderA->SetChip(a);
    SetMovable(a, b, true);
    --movesUsed;
  } else {
    AudioAssistant::Shot("SwapSuccess");
    if (PlayState* s = PlayState::Current()) ++s->swapEvent;
  }

  // Reached by kept and undone swaps alike, so EventCounter runs even when no move was charged.
  if (PlayState* s = PlayState::Current()) {
    s->movesCount -= movesUsed;
    s->EventCounter();
  }
  Release(*this);
}

// Has no wait, does not ask Accepts and charges no move, so it also works while swapsAllowed is
// off. The same chip given twice is refused, as it has no second cell to go to.
void AnimationAssistant::SwapTwoItemNow(Chip* a, Chip* b) {
  engine::Log::Debug("swap ne");
  if (!a || !b || a == b || Blocked(*a) || Blocked(*b)) return;
  ChipHolder* holderA = a->parentCell.get();
  ChipHolder* holderB = b->parentCell.get();
  if (!holderA || !holderB) return;
  a->movementID = NextMovementID();
  b->movementID = NextMovementID();
  holderB->SetChip(a);
  holderA->SetChip(b);
}


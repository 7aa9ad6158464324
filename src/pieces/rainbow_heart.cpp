/*
 * Sends lightning across the board from one routine that starts several others. Blast waits until
 * the session allows matching, takes a matching share, starts the LightningBranch routines and
 * sleeps until branchCount reads -1. The branches share `chips`, where each claims its targets,
 * and branchCount, which each lowers once at its end. Only then does Blast give its share back,
 * play the closing animation and remove the object.
 */
#include "pieces/rainbow_heart.h"

#include "board/cell.h"
#include "board/game_utils.h"
#include "board/play_state.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "pieces/cell_strike.h"
#include "pieces/lightning.h"
#include "services/audio_assistant.h"

void RainbowHeart::Awake() {
  Piece::Awake();
  anim = Get<engine::Animation>();
  AudioAssistant::Shot("RainbowHeartCreate");
}

const engine::MessageTable* RainbowHeart::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<RainbowHeart>(engine::On("DestroyChipFunction", &RainbowHeart::DestroyChipFunction));
  return &table;
}

void RainbowHeart::DestroyChipFunction() { StartRoutine(Blast()); }

engine::Routine RainbowHeart::Blast() {
  if (engine::Animation* a = anim.get()) a->Play("RainbowHeartCrush");
  co_await GameUtils::WaitFor([] { return PlayState::Current() && PlayState::Current()->CanIMatch(); }, 0.1f);
  SetMatching(true);
  AudioAssistant::Shot("RainbowHeartCrush");
  if (PlayState::Current()) PlayState::Current()->EventCounter();
  // Its own cell takes the hit a chip going from it would give.
  if (const Chip* own = chip.get(); own && own->cell()) CellStrike::Under(own->cell()->x, own->cell()->y);
  // Claimed before any branch starts, so no branch can pick the heart itself as a target.
  chips.emplace_back(chip);

  // Set to the full number before the first start, because each branch takes one off and the end
  // is recognised by reaching 0.
  branchCount = GetBranchCount();
  for (int i = 0; i < GetBranchCount(); ++i) StartRoutine(LightningBranch());
  while (branchCount != -1) co_await engine::NextFrame{};

  SetMatching(false);
  engine::Animation* a = anim.get();
  const bool animated = a && a->Play("RainbowHeartDestroy");
  while (animated && anim && anim->IsPlaying("RainbowHeartDestroy")) co_await engine::NextFrame{};
  if (Chip* c = chip.get()) c->ParentRemove();
  engine::Scene::Destroy(&object());
}

bool RainbowHeart::Claimed(const Chip* c, const ChipList& branch) const {
  for (const auto& r : chips)
    if (r.get() == c) return true;
  for (const auto& r : branch)
    if (r.get() == c) return true;
  return false;
}

// Walks from cell to neighbouring cell, starting at the heart's. A jump uses up `count` and a
// failed pick uses up `iter`, which a success does not refill: with 10 of each, the loop makes at
// most 19 passes, such as 9 failures and 10 jumps.
engine::Routine RainbowHeart::LightningBranch() {
  co_await engine::Seconds{0.1};
  engine::Ref<Cell> currentCell = chip ? chip->cell() : nullptr;
  int iter = attempts;
  int count = jumps;
  engine::Ref<Lightning> lightning;
  bool drew = false;
  ChipList branch;
  while (iter > 0 && count > 0) {
    Cell* current = currentCell.get();
    const Side side = GameUtils::allSides[static_cast<size_t>(engine::Random::Range(0, 8))];
    Cell* next = current ? (*current)[side] : nullptr;
    Chip* target = next ? next->GetChip() : nullptr;
    Chip* from = current ? current->GetChip() : nullptr;
    // The board's edge, an empty cell, a chip already going and a current cell that has lost its
    // chip all cost an attempt. Nothing waits here, so failed picks follow one another within the
    // same frame.
    if (!target || target->destroying || Claimed(target, branch) || !from) {
      --iter;
      continue;
    }
    // No wait lies between the check above and this claim, so two branches cannot both take the
    // chip.
    chips.emplace_back(target);
    branch.emplace_back(target);
    if (Lightning* old = lightning.get()) old->Remove();
    const int id = target->id;
    // Ids outside 0 to 5 have no entry to look up here and get a white bolt.
    const engine::Color colour = id >= 0 && id <= 5 ? Chip::colors[static_cast<size_t>(id)] : engine::Color::White();
    lightning = Lightning::CreateLightning(0, &from->object(), target->transform().position(), colour);
    drew = true;
    --count;
    from->SetScore(0.3f);
    from->DestroyChip();
    currentCell = next;
    co_await engine::Seconds{jumpGap};
  }
  // Each jump destroys only the chip it leaves, so the last one reached is still to be destroyed.
  // Without a jump the branch still stands on the heart's cell, and nothing is hit.
  if (drew) {
    if (Lightning* last = lightning.get()) last->Remove();
    if (Cell* current = currentCell.get())
      if (Chip* c = current->GetChip()) c->DestroyChip();
  }
  // The last branch brings the count to 0, passes the loop and writes -1, the value Blast waits
  // for. The others leave on either value and write -1 again, which changes nothing.
  --branchCount;
  while (branchCount > 0) co_await engine::NextFrame{};
  branchCount = -1;
}

// Lists every chip not yet going, since a branch may wander anywhere. Finding its own chip in the
// list means the heart has been asked already, and ends the call.
ChipList& RainbowHeart::GetDangeredChips(ChipList& list) {
  Chip* self = chip.get();
  if (!self) return list;
  for (const auto& c : list)
    if (c.get() == self) return list;
  for (const auto& entry : Cell::all()) {
    const Cell* s = entry.second.get();
    Chip* c = s ? s->GetChip() : nullptr;
    if (c && !c->destroying) list.emplace_back(c);
  }
  // Its cell may have let go of it already; it is endangered all the same.
  if (!self->cell() || self->destroying) list.emplace_back(self);
  return list;
}

/*
 * Turns a pair of swapped special pieces into one combined effect and gives every effect its
 * shared life cycle. Mix looks the pair up, makes the effect from its template and puts the
 * effect's chip into the holder. Start then runs Work, which derived effects build from TakePlace,
 * WaitForPlay and Finish. The destroying lock holds from creation until Finish opens it.
 */
#include "pieces/bomb_mix_effect.h"

#include <array>
#include <utility>

#include "board/cell.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/play_state.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "services/content_assistant.h"

void BombMixEffect::Initialize() {
  static const std::array<std::pair<BombPair, const char*>, 7> rows{{
      {{"CrossBomb", "CrossBomb"}, "CrossCrossMixEffect"},
      {{"SimpleBomb", "SimpleBomb"}, "SimpleSimpleMixEffect"},
      {{"ColorBomb", "ColorBomb"}, "ColorColorMixEffect"},
      {{"CrossBomb", "SimpleBomb"}, "SimpleCrossMixEffect"},
      {{"CrossBomb", "ColorBomb"}, "CrossColorMixEffect"},
      {{"SimpleBomb", "ColorBomb"}, "SimpleColorMixEffect"},
      {{"ColorBomb", "SimpleChip"}, "SimpleChipColorMixEffect"},
  }};
  // try_emplace leaves an existing row alone, so repeated calls neither duplicate nor overwrite
  // entries.
  for (const auto& [pair, effect] : rows) data().try_emplace(pair, effect);
}

bool BombMixEffect::ContainsPair(std::string_view pa, std::string_view pb) {
  return ContainsPair(BombPair{std::string(pa), std::string(pb)});
}

bool BombMixEffect::ContainsPair(const BombPair& pair) { return data().contains(pair); }

void BombMixEffect::Mix(const BombPair& pair, ChipHolder* holder, int id) {
  const Cell* cell = holder ? holder->cell.get() : nullptr;
  engine::Log::Debug("Mix " + pair.a + " + " + pair.b + " at " + (cell ? cell->key() : std::string("no cell")) +
                     ", colour " + std::to_string(id));
  // BombPair's equality and hash ignore order, so SimpleBomb + CrossBomb finds the CrossBomb +
  // SimpleBomb row and one row per pair is enough.
  auto row = data().find(pair);
  if (row == data().end() || !ContentAssistant::main()) return;
  engine::Object* made = cell ? ContentAssistant::main()->GetItem(row->second, cell->transform().position())
                              : ContentAssistant::main()->GetItem(row->second);
  if (!made) return;
  BombMixEffect* effect = made->Get<BombMixEffect>();
  if (!effect) {
    engine::Log::Warning("BombMixEffect: template \"" + row->second + "\" has no mix effect");
    engine::Scene::Destroy(made);
    return;
  }
  // The colour is set before the chip goes into the holder.
  Chip* c = effect->SetChip(id);
  if (!c || !holder) return;
  // Left standing by the swap, it would lose its cell to the effect and stay behind.
  if (Chip* standing = holder->GetChip(); standing && standing != c && !standing->destroying) standing->HideChip(true);
  holder->SetChip(c);
}

Chip* BombMixEffect::GetChip() {
  // Looked up on first use and again whenever the reference is empty, so callers must still expect
  // null.
  if (!chip) chip = Get<Chip>();
  return chip.get();
}

Chip* BombMixEffect::SetChip(int id) {
  Chip* c = GetChip();
  if (c) {
    c->id = id;
    c->StateChanged();
  }
  return c;
}

void BombMixEffect::DestroyChipFunction() {
  if (destroyingLock) return;
  // The chip leaves its cell before the object is destroyed. An effect without a chip is still
  // removed.
  if (Chip* c = GetChip()) c->ParentRemove();
  engine::Scene::Destroy(&object());
}

const engine::MessageTable* BombMixEffect::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<BombMixEffect>(engine::On("DestroyChipFunction", &BombMixEffect::DestroyChipFunction));
  return &table;
}

void BombMixEffect::Start() { StartRoutine(Work()); }

void BombMixEffect::OnDestroy() {
  // Finish may never be reached if the effect is removed early, so the holds on matching and on
  // the pause are given back here.
  matching_.Release();
  pause.Release();
}

engine::Routine BombMixEffect::Work() { co_return; }

engine::Routine BombMixEffect::TakePlace(bool nextFrameFirst) {
  if (nextFrameFirst) co_await engine::NextFrame{};
  Chip* c = GetChip();
  while (c && !c->cell()) {
    co_await engine::NextFrame{};
    // The chip is fetched again after each frame because it may vanish during the wait. In that
    // case the routine ends with sx and sy unchanged.
    c = GetChip();
  }
  Cell* cell = c ? c->cell() : nullptr;
  if (!cell) co_return;
  sx = cell->x;
  sy = cell->y;
  transform().SetPosition(cell->transform().position());
}

engine::Routine BombMixEffect::WaitForPlay() {
  // Having no current PlayState also counts as a reason to wait.
  while (!PlayState::Current() || !PlayState::Current()->isPlaying || PlayState::Current()->animate != 0)
    co_await engine::NextFrame{};
}

engine::Routine BombMixEffect::Finish() {
  engine::Animation* a = Get<engine::Animation>();
  while (a && a->IsPlaying()) {
    co_await engine::NextFrame{};
    a = Get<engine::Animation>();
  }
  // Unlocking must come first: DestroyChipFunction returns early while the lock is set, and the
  // effect would stay on the board.
  destroyingLock = false;
  DestroyChipFunction();
}

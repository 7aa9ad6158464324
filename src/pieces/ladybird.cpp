/*
 * Launches a struck chip as a flying piece that steers to a cell and hits it. Two routines run
 * side by side: Targeting chooses the target and claims it in the shared targetStack, while Flight
 * reads the target each frame, steers towards it and strikes on arrival. Flight then clears the
 * targeting flag to stop the other routine and gives up the claim; OnDestroy also gives it up if
 * the object goes earlier. The session's event count decides both when to choose again and whether
 * a hit comes too soon after birth.
 */
#include "pieces/ladybird.h"

#include <algorithm>

#include "board/block_interface.h"
#include "board/cell.h"
#include "board/field_assistant.h"
#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/portable_math.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "pieces/cell_strike.h"
#include "services/audio_assistant.h"

using engine::Vec2;

namespace {

int EventCount() { return PlayState::Current() ? PlayState::Current()->eventCount : 0; }

// Unsigned angle in degrees, 0 to 180. A zero-length vector gives 0 instead of a division by zero,
// and the clamp keeps a rounded cosine just above 1 within the range Acos is defined on.
float AngleBetween(Vec2 a, Vec2 b) {
  const float la = a.Length(), lb = b.Length();
  if (la <= 0 || lb <= 0) return 0;
  return engine::Acos(std::clamp(Vec2::Dot(a, b) / (la * lb), -1.f, 1.f)) * engine::kRad2Deg;
}

bool Aimed(const Cell* s) {
  return std::ranges::any_of(Ladybird::targetStack(), [s](const engine::Ref<Cell>& r) { return r.get() == s; });
}

// Range leaves out its upper bound, so the index stays below the size. An empty list gives null,
// which lets FindTarget move on to its next choice.
template <class T> T* Pick(const std::vector<T*>& from) {
  return from.empty() ? nullptr : from[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}

}  // namespace

void Ladybird::Awake() {
  Piece::Awake();
  anim = Get<engine::Animation>();
  birth = EventCount();
  AudioAssistant::Shot("LadybirdCreate");
}

void Ladybird::OnDestroy() {
  Piece::OnDestroy();
  Unaim();
}

const engine::MessageTable* Ladybird::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<Ladybird>(engine::On("DestroyChipFunction", &Ladybird::DestroyChipFunction));
  return &table;
}

void Ladybird::DestroyChipFunction() {
  // Hit in the event that made it, it stays a chip on the board.
  if (birth == EventCount()) {
    if (Chip* c = chip.get()) {
      c->destroying = false;
      c->StateChanged();
    }
    return;
  }
  StartRoutine(Flight());
}

// Drops this ladybird's claim and sweeps out entries whose cell is gone. The claim is found by
// comparing with target, so this has to run before target is replaced.
void Ladybird::Unaim() {
  std::erase_if(targetStack(), [this](const engine::Ref<Cell>& r) { return !r || r.get() == target.get(); });
}

engine::Transform& Ladybird::Heading() const {
  engine::Object* d = directionSprite.get();
  return d ? d->transform : transform();
}

engine::Routine Ladybird::Flight() {
  if (engine::Animation* a = anim.get()) a->Play("LadybirdBump");
  AudioAssistant::Shot("LadybirdCreate");
  for (engine::SpriteRenderer* sr : object().GetAllInChildren<engine::SpriteRenderer>(true)) sr->sortingLayerName = "Foreground";
  if (Chip* c = chip.get()) {
    // Taking off counts as its cell's hit, as any piece's going does.
    if (const Cell* own = c->cell()) CellStrike::Under(own->x, own->y);
    c->ParentRemove();
  }
  float speed = 1, angular_speed = 5, angle = 0;
  StartRoutine(Targeting());

  for (;;) {
    const float dt = engine::Time::deltaTime();
    Cell* t = target.get();
    const Vec2 here = transform().position();
    const Vec2 to = t ? t->transform().position() - here : Vec2{};
    // Grows with distance, from 0 at the target to 1 at ten units or more. At 5 units it is 0.5,
    // which caps the speed at 3.5 and the turning rate at 16; both caps shrink on the way in. With
    // no target, 0.2 caps the speed at 2.6.
    const float closeness = t ? std::clamp(to.Length() / 10, 0.f, 1.f) : 0.2f;
    speed = std::min(speed + 2 * dt, engine::Lerp(2, 5, closeness));
    angular_speed += 5 * dt;
    engine::Transform& heading = Heading();
    const Vec2 up = engine::Rotate({0, 1}, heading.rotation());
    if (t) {
      angular_speed = std::min(angular_speed, engine::Lerp(2, 30, closeness));
      angle = AngleBetween(up, to);
      const Vec2 left = engine::Rotate({-1, 0}, heading.rotation());
      // AngleBetween has no sign, so the left vector settles the side: a target 30 degrees to the
      // right lies 120 from left, and the turn becomes -30.
      if (AngleBetween(left, to) > 90) angle = -angle;  // the target is on the right: turn clockwise
    } else {
      angular_speed = std::min(angular_speed, 2.f);
      // Without a target the turn creeps towards 3 by at most dt a frame, so from its start at 0
      // it is about 0.3 after 0.3 seconds and the path is nearly straight apart from the wobble.
      angle = angle + std::clamp(3 - angle, -dt, dt);
    }
    // Swings between -60 and 60 about every 3.1 seconds; added to the angle, it makes the path
    // weave.
    const float wobble = 60 * static_cast<float>(engine::Sin(2 * engine::Time::time()));
    heading.SetRotation(heading.rotation() + dt * angular_speed * (angle + wobble));
    transform().SetPosition(here + engine::Rotate({0, 1}, heading.rotation()) * (speed * dt));
    if (t) {
      const Vec2 rest = t->transform().position() - transform().position();
      // Tested after the move, so arrival counts in the same frame; a squared distance of 0.1 is
      // about 0.32 units.
      if (Vec2::Dot(rest, rest) <= arrival) break;
    }
    co_await engine::NextFrame{};
  }

  Cell* t = target.get();
  if (PlayState::Current()) PlayState::Current()->EventCounter();
  if (t) Crush(t->x, t->y);
  AudioAssistant::Shot("LadybirdCrush");
  if (PlayState::Current()) PlayState::Current()->EventCounter();
  // Ends Targeting's loop when it next resumes. Left set, that routine could claim another cell
  // after Unaim.
  targeting = false;
  Unaim();
  co_await engine::Seconds{0.1};

  engine::Animation* a = anim.get();
  const bool animated = a && a->Play("LadybirdCrush");
  Chip::PushFrom(transform().position(), 5, 7);
  while (animated && anim && anim->IsPlaying("LadybirdCrush")) co_await engine::NextFrame{};
  engine::Scene::Destroy(&object());
}

engine::Routine Ladybird::Targeting() {
  targeting = true;
  co_await engine::Seconds{aimDelay};
  int chosenAt = 0;
  while (targeting) {
    if (!target || EventCount() != chosenAt) {
      // The old claim must go before the search, which skips claimed cells when it compares chips;
      // otherwise the current target would rule itself out.
      Unaim();
      target = FindTarget();
      if (target) targetStack().push_back(target);
      chosenAt = EventCount();
    }
    co_await engine::NextFrame{};
  }
}

// Tries its pools in turn, an empty one falling through to the next: crates on a block level, then
// the most valuable chips, then any occupied cell but its own. Goals not named in the second test
// go straight to the last pool. When that is empty too the result is null, and Targeting searches
// again on the next frame.
Cell* Ladybird::FindTarget() {
  const FieldTarget goal = LevelProfile::main() ? LevelProfile::main()->target : FieldTarget::None;
  if (goal == FieldTarget::Block) {
    std::vector<Cell*> blocks;
    for (BlockInterface* b : engine::Scene::FindAll<BlockInterface>())
      if (Cell* s = b->IsCrate() ? b->cell.get() : nullptr) blocks.push_back(s);
    if (Cell* s = Pick(blocks)) return s;
  }
  if (goal == FieldTarget::None || goal == FieldTarget::Jelly || goal == FieldTarget::Color ||
      goal == FieldTarget::SugarDrop || goal == FieldTarget::Block) {
    std::vector<Cell*> best;
    // Keeps the cells tied for the highest value. For 2, 5, 5, 3 the first 5 clears out the 2, the
    // second joins it and the 3 is passed over, leaving two cells to pick from.
    int value = -1;
    for (Chip* c : engine::Scene::FindAll<Chip>()) {
      Cell* s = c->cell();
      if (!s || c->destroying || c->chipType == "Ladybird" || c->chipType == "SugarChip" || Aimed(s)) continue;
      const int p = c->GoalValue();
      if (p < value) continue;
      if (p > value) best.clear();
      value = p;
      best.push_back(s);
    }
    if (Cell* s = Pick(best)) return s;
  }
  std::vector<Cell*> occupied;
  const Cell* own = chip ? chip->cell() : nullptr;
  for (const auto& entry : Cell::all()) {
    Cell* s = entry.second.get();
    if (s && s != own && s->GetChip()) occupied.push_back(s);
  }
  return Pick(occupied);
}

bool Ladybird::Crush(int x, int y) {
  Cell* cell = Cell::GetCell(x, y);
  // A crate, chest or weed is what it flew to (or what holds the chip it flew to).
  if (cell && cell->block) {
    FieldAssistant::BlockCrush(x, y, false, false);
    Chip::PushFrom(cell->transform().position(), 3, 7);
  } else if (Chip* c = cell ? cell->GetChip() : nullptr) {
    c->SetScore(10);
    c->DestroyChip();
    Chip::PushFrom(cell->transform().position(), 3, 7);
  }
  return CellStrike::Inside(x, y);
}

ChipList& Ladybird::GetDangeredChips(ChipList& list) {
  Chip* self = chip.get();
  if (!self) return list;
  for (const auto& c : list)
    if (c.get() == self) return list;
  // Adds only itself, because its target is not chosen until it is in flight.
  list.emplace_back(self);
  return list;
}

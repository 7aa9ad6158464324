#include "board/chip.h"

#include <cmath>

#include "board/block_interface.h"
#include "board/board_changes.h"
#include "board/board_events.h"
#include "board/cell.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/goal_valuation.h"
#include "board/play_state.h"
#include "board/score_bubble.h"
#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "services/audio_assistant.h"

using engine::Vec2;

void Chip::Awake() {
  allIndex_ = all_().size();
  all_().push_back(this);
  velocity = 1;
  anim = Get<engine::Animation>();
  move = true;
  StateChanged();
}

void Chip::StateChanged() const { BoardChanges::Mark(cell()); }

const engine::MessageTable* Chip::Messages() const {
  static const engine::MessageTable table = engine::MessageTable::Of<Chip>(engine::On("OnHit", &Chip::OnHit));
  return &table;
}

Cell* Chip::cell() const {
  ChipHolder* holder = parentCell.get();
  return holder ? holder->cell.get() : nullptr;
}

void Chip::Update() {
  // Most chips of a board sit at rest on their holder's origin, where Motion does nothing
  // until the chip is handed on, moved, hidden or destroyed; telling so needs no look at the
  // holder or the session.
  const engine::Transform& t = transform();
  if (restingOn_ && restingOn_ == parentCell.handle() && !canHide && !destroying && !move &&
      t.parent() == restingUnder_ && SamePlace(t.localPosition, engine::Vec2{}))
    return;
  restingOn_.reset();
  Motion(engine::Time::deltaTime());
}

namespace {

// Positions go through the parents' transforms and back, which may cost the last bit of a
// float; closer than this is the same place.
constexpr float kSamePlace = 1e-4f;

float Towards(float from, float to) {
  if (std::fabs(to - from) <= kSamePlace) return 0;
  return from < to ? 10.f : -10.f;
}

}  // namespace

bool Chip::SamePlace(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= kSamePlace && std::fabs(a.y - b.y) <= kSamePlace; }

bool Chip::InPlace() const {
  ChipHolder* holder = parentCell.get();
  return holder && SamePlace(transform().position(), holder->transform().position());
}

void Chip::Motion(float dt) {
  engine::Transform& t = transform();
  if (canHide) {
    t.localScale = Vec2::MoveTowards(t.localScale, Vec2{}, 6 * dt);
    if (t.localScale.x <= 0) engine::Scene::Destroy(&object());
  }
  ChipHolder* holder = parentCell.get();
  if (!holder || !PlayState::Current() || !PlayState::Current()->isPlaying) return;
  if (destroying) {
    if (move) {
      move = false;
      StateChanged();
    }
    return;
  }
  if (!canMove) return;

  moveVector = Vec2{};
  // A chip sitting on its holder's origin is in place; no need to walk the transforms.
  bool onOrigin = t.parent() == &holder->object() && SamePlace(t.localPosition, Vec2{});
  Vec2 target = onOrigin ? Vec2{} : holder->transform().position();
  Vec2 position = onOrigin ? Vec2{} : t.position();
  if (onOrigin || SamePlace(position, target)) {
    if (onOrigin && !move) {
      restingOn_ = parentCell.handle();
      restingUnder_ = t.parent();
    }
    if (move) {
      move = false;
      StateChanged();
      BoardEvents::chipLanded().Invoke(*this, velocity, moveVector.Normalized());
      velocity = 0;
      movementID = PlayState::Current()->GetMovementID();
      object().Send("OnHit");
    }
    return;
  }

  if (!move) {
    velocity = 3;
    move = true;
    StateChanged();
  }
  velocity += acceleration * dt;
  if (velocity > velocityLimit) velocity = velocityLimit;
  lastPosition = position;
  float step = velocity * dt;
  if (std::fabs(position.x - target.x) < step) position.x = target.x;
  if (std::fabs(position.y - target.y) < step) position.y = target.y;
  t.SetPosition(position);
  if (SamePlace(position, target)) {
    // The gravity driver may hand the chip on at once; then it keeps going without a halt.
    holder->object().Send("GravityReaction");
    if (ChipHolder* now = parentCell.get()) {
      target = now->transform().position();
      if (!SamePlace(t.position(), target)) {
        t.SetPosition(lastPosition);
        position = lastPosition;
      }
    }
  }
  Vec2 direction{Towards(position.x, target.x), Towards(position.y, target.y)};
  moveVector = direction.Normalized() * velocity;
  t.SetPosition(position + moveVector * dt);
}

void Chip::OnHit() { AudioAssistant::Shot("ChipHit"); }

void Chip::ParentRemove() {
  // The cell empties in the colour grid too, or the move search would still see the chip.
  ChipHolder* holder = parentCell.get();
  if (holder && holder->chip.get() == this) {
    holder->chip = nullptr;
    if (Cell* s = holder->cell.get()) {
      BoardChanges::Mark(s);
      FieldAssistant::MirrorChip(s->x, s->y, -1);
      FieldAssistant::MirrorPower(s->x, s->y, 0);
    }
  }
  parentCell = nullptr;
}

void Chip::DestroyChip() {
  if (!destroyable || destroying) return;
  if (Cell* s = cell()) {
    if (BlockInterface* b = s->block.get()) {
      b->BlockCrush(false);
      return;
    }
  }
  destroying = true;
  StateChanged();
  object().Send("DestroyChipFunction");
}

void Chip::HideChip(bool collection) {
  if (destroying) return;
  destroying = true;
  StateChanged();
  if (collection) {
    BoardEvents::chipCleared().Invoke(transform().position(), id);
    if (Cell* s = cell()) {
      if (BlockInterface* b = s->block.get()) {
        b->BlockCrush(false);
      } else {
        FieldAssistant::JellyCrush(s->x, s->y);
        FieldAssistant::WoodCrush(s->x, s->y);
        FieldAssistant::BlockCrush(s->x, s->y, true, false);
      }
    }
    if (id >= 0 && id < 6 && PlayState::Current()) --PlayState::Current()->countOfEachTargetCount[static_cast<size_t>(id)];
  }
  ParentRemove();
  canHide = true;
  if (auto* sr = Get<engine::SpriteRenderer>(); sr && sr->sortingOrder < kLeavingOrder) sr->sortingOrder = kLeavingOrder;
}

void Chip::SetScore(float s) {
  int amount = static_cast<int>(std::nearbyint(static_cast<float>(PlayState::scoreC) * s));
  if (PlayState::Current()) PlayState::Current()->score += amount;
  ScoreBubble::Bubbling(amount, transform(), id);
}

void Chip::Flashing(int eventCount) { StartRoutine(FlashingRoutine(eventCount)); }

engine::Routine Chip::FlashingRoutine(int eventCount) {
  if (anim) anim->Play("Flashing");
  while (PlayState::Current() && PlayState::Current()->eventCount == eventCount) co_await engine::NextFrame{};
  engine::Animation* a = anim.get();
  engine::AnimationState* state = a ? a->State("Flashing") : nullptr;
  if (!state) co_return;
  // End the flash at the start of a cycle, not in the middle of one.
  while (state->length() > 0 && engine::Fmod(state->time, state->length()) > 0.1f) co_await engine::NextFrame{};
  state->time = 0;
  co_await engine::NextFrame{};
  a->Stop("Flashing");
}

ChipList& Chip::GetDangeredChips(ChipList& list) {
  for (const auto& c : list)
    if (c.get() == this) return list;
  switch (powerId) {
    case 0:
      list.emplace_back(this);
      return list;
    case 1:
    case 2:
    case 3:
    case 4:
      // The bomb, line bomb, colour bomb or rainbow heart on this object.
      if (auto* piece = object().Get<DangerousPiece>()) return piece->GetDangeredChips(list);
      return list;
    case 5:
      // A ladybird takes only its own chip, which is this one.
      list.emplace_back(this);
      return list;
    default:
      return list;
  }
}

int Chip::GoalValue() {
  const GoalValuation* valuation = GoalValuation::Installed();
  return valuation ? valuation->ChipValue(*this) : 1;
}

int Chip::GoalValue(int kind) {
  switch (kind) {
    case 0: return 1;
    case 1: return 7;
    case 2: return 12;
    case 3: return 12;
    case 4: return 30;
    default: return 0;
  }
}

void Chip::OnDestroy() {
  // The last chip takes this one's place in the list.
  all_()[allIndex_] = all_().back();
  all_()[allIndex_]->allIndex_ = allIndex_;
  all_().pop_back();
  // A chip object that goes leaves its cell empty.
  ChipHolder* holder = parentCell.get();
  if (!holder || holder->chip.get() != this) return;
  holder->chip = nullptr;
  if (holder->object().destroying()) return;  // the whole board goes; a new one may be in its grids
  BoardChanges::Mark(holder->cell.get());
  if (Cell* s = holder->cell.get()) {
    FieldAssistant::MirrorChip(s->x, s->y, -1);
    FieldAssistant::MirrorPower(s->x, s->y, 0);
  }
}

void Chip::PushFrom(engine::Vec2 center, float radius, float force) {
  if (radius <= 0) return;
  // Every chip of the scene that is on, in any order: each takes only its own push.
  for (Chip* c : Chip::all()) {
    if (!c->object().activeInHierarchy()) continue;
    const engine::Vec2 d = c->transform().position() - center;
    const float distance = d.Length();
    if (distance > radius) continue;
    const float falloff = (radius - distance) / radius;
    c->impulse += d * force * (falloff * falloff);
  }
}

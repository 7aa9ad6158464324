/*
 * Runs the first-move lesson in steps. A built board sets waiting_, Update picks a swap once the
 * board is free, and Begin puts up the look and wraps the board's swap handler. The wrapper notes
 * the right swap in swapped_, and the next Update closes the lesson through End, which takes the
 * look down and gives the handler back.
 */
#include "welcome/first_swap_hand.h"

#include <algorithm>
#include <cmath>

#include "board/board_events.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/control_assistant.h"
#include "board/level_profile.h"
#include "engine/log.h"
#include "engine/portable_math.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/templates.h"
#include "engine/time.h"
#include "engine/tween_sprites.h"
#include "services/audio_assistant.h"
#include "session/session_assistant.h"
#include "welcome/welcome.h"
#include "welcome/welcome_cards.h"

using engine::Vec2;

namespace {

constexpr const char* kTopic = "swap";

Vec2 Where(int2 cell) {
  const Cell* c = Cell::GetCell(cell.x, cell.y);
  return c ? c->transform().position() : Vec2{};
}

bool At(const Chip* chip, int2 cell) {
  const Cell* c = chip ? chip->cell() : nullptr;
  return c && c->x == cell.x && c->y == cell.y;
}

// Compares x first and falls through to Bottom, so it fits neighbouring cells only; a larger y is
// further up.
Side Towards(int2 from, int2 to) {
  if (to.x > from.x) return Side::Right;
  if (to.x < from.x) return Side::Left;
  return to.y > from.y ? Side::Top : Side::Bottom;
}

}  // namespace

// Leaves out untouched when it returns false.
bool FirstSwapHand::Pick(Pair& out) {
  SessionAssistant* session = SessionAssistant::main();
  if (!session) return false;
  for (const Move& m : session->moves.FindMoves())
    if (m.solution) {
      out = {{m.fromX, m.fromY}, {m.toX, m.toY}};
      return true;
    }
  return false;
}

void FirstSwapHand::Awake() {
  BoardEvents::boardBuilt().Add(*this, [this] {
    // Clears a lesson left from the board before, whose look and handler belong to the old pair.
    End(false);
    waiting_ = Welcome::enabled() && LevelProfile::main() && LevelProfile::main()->level == 1 && !Welcome::Seen(kTopic);
  });
}

// The installed handler holds a pointer to this component, so it must not stay behind.
void FirstSwapHand::OnDisable() { End(false); }

void FirstSwapHand::Update() {
  if (!waiting_) return;
  if (swapped_) {
    End(true);
    return;
  }
  if (shown_) {
    Animate();
    return;
  }
  if (WelcomeCards::Busy() || !WelcomeCards::LevelUnderWay()) return;
  Pair pair;
  // With no match found, the search is repeated on the next frame.
  if (Pick(pair)) Begin(pair);
}

void FirstSwapHand::Begin(const Pair& pair) {
  if (!look || !Cell::folder()) return;
  engine::Result<engine::Object*> made = engine::Templates::Instantiate(look.name, Cell::folder().get());
  if (!made) {
    engine::Log::Warning("FirstSwapHand: " + made.error());
    // The same template would fail again on each frame, so this board goes without the lesson; the
    // topic is not marked as seen.
    waiting_ = false;
    return;
  }
  pair_ = pair;
  shown_ = *made;
  swapped_ = false;
  age_ = 0;
  (*made)->transform.SetPosition((Where(pair.from) + Where(pair.to)) / 2);
  if (engine::Object* glow = (*made)->transform.Find("GlowFrom")) glow->transform.SetPosition(Where(pair.from));
  if (engine::Object* glow = (*made)->transform.Find("GlowTo")) glow->transform.SetPosition(Where(pair.to));
  // The line goes over the board's top row, where it covers no chip.
  if (engine::Object* line = (*made)->transform.Find("Line")) {
    float top = Where(pair.from).y, left = top, right = top;
    bool first = true;
    for (const auto& entry : Cell::all())
      if (const Cell* c = entry.second.get()) {
        const Vec2 p = c->transform().position();
        // The first cell replaces the starting bounds, which count only when there are no cells.
        if (first) left = right = p.x, top = p.y;
        left = std::min(left, p.x), right = std::max(right, p.x), top = std::max(top, p.y);
        first = false;
      }
    // With cells from x -2 to 2 and the top row at 3, the line sits at (0, 3.95).
    line->transform.SetPosition({(left + right) / 2, top + 0.95f});
  }
  // The board takes the shown swap only, from either of its two chips.
  before_ = ControlAssistant::swap();
  ControlAssistant::swap() = [this](Chip* chip, Side side) {
    // For the pair (2,3) and (3,3) this accepts (2,3) moved Right and (3,3) moved Left.
    const bool shown = (At(chip, pair_.from) && side == Towards(pair_.from, pair_.to)) ||
                       (At(chip, pair_.to) && side == Towards(pair_.to, pair_.from));
    // Once the swap is made, others pass too until Update takes the wrapper off.
    if (!shown && !swapped_) {
      AudioAssistant::Shot("SwapFailed");
      age_ = 0;  // show it again from the start
      return;
    }
    // The handler is given back on the next frame, not from inside itself.
    swapped_ = true;
    // Called through a local copy, which stays valid if End clears before_ during the call.
    if (const std::function<void(Chip*, Side)> next = before_) next(chip, side);
  };
  // Puts the hand in place at once, so it does not first appear where the template has it.
  Animate();
}

void FirstSwapHand::Animate() {
  engine::Object* look = shown_.get();
  if (!look) {
    // The look was destroyed from elsewhere. The handler goes back, and as waiting_ stays set,
    // Update can begin again.
    End(false);
    return;
  }
  age_ += engine::Time::unscaledDeltaTime();
  // Place within the cycle, from 0 up to 1: at 1.7 s a cycle, an age of 2.55 s gives 0.5.
  const float t = engine::Fmod(age_, cycle) / cycle;
  const Vec2 a = Where(pair_.from), b = Where(pair_.to);
  // Over a cycle: come in, press on the first chip, drag it to its neighbour, lift, go.
  const float drag = engine::Eased(engine::Ease::Out, (t - 0.3f) / 0.35f);
  // The press is full from 0.3 to 0.7, which spans the drag from 0.3 to 0.65. It then falls below
  // 0 after 0.8, hence the clamp further down; at 0.75 it is 0.5 and the hand's scale 0.94.
  const float press = t < 0.22f ? 0 : (t < 0.3f ? (t - 0.22f) / 0.08f : (t < 0.7f ? 1 : 1 - (t - 0.7f) / 0.1f));
  // Faded out by 0.94, so the hand's jump back to the first chip is not seen.
  const float alpha = t < 0.15f ? t / 0.15f : (t > 0.82f ? std::max(0.0f, 1 - (t - 0.82f) / 0.12f) : 1);
  if (engine::Object* hand = look->transform.Find("Hand")) {
    hand->transform.SetPosition(Vec2::Lerp(a, b, drag) + Vec2{0.3f, -0.38f});
    const float s = 1 - 0.12f * std::max(0.0f, std::min(press, 1.0f));
    hand->transform.localScale = {s, s};
    if (auto* sprite = hand->Get<engine::SpriteRenderer>()) sprite->color.a = alpha;
  }
  // Swings between 0.7 and 1, twice a cycle.
  const float pulse = 0.85f + 0.15f * engine::Sin(age_ * 6.2831853f / cycle * 2);
  for (const char* name : {"GlowFrom", "GlowTo"})
    if (engine::Object* glow = look->transform.Find(name)) glow->transform.localScale = {pulse, pulse};
}

// Passing false keeps waiting_ and the store as they are, so the lesson can still come back; true
// ends it for good.
void FirstSwapHand::End(bool done) {
  if (engine::Object* look = shown_.get()) engine::Scene::Destroy(look);
  const bool installed = static_cast<bool>(shown_) || static_cast<bool>(before_);
  shown_ = nullptr;
  if (installed && before_) ControlAssistant::swap() = before_;
  before_ = nullptr;
  swapped_ = false;
  if (done) {
    waiting_ = false;
    Welcome::MarkSeen(kTopic);
  }
}

/*
 * Takes a coloured chip off the board and, if its colour is still wanted, flies it to the goal
 * counter. Destruction damages the cell and its surroundings, holds the cell for a short delay,
 * then lets go of both cell and matching share, so the flight and the shrinking do not hold up the
 * board. It only reads the goal count; OnDisable is what lowers it, when the object goes off.
 */
#include "pieces/simple_chip.h"

#include "board/board_events.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/easing_functions.h"
#include "board/field_assistant.h"
#include "board/play_state.h"
#include "engine/camera.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui_rect.h"
#include "services/audio_assistant.h"

using engine::Vec2;

namespace {

// Guards the lookups by colour, in the goal counts as well as in the type names; an id of -1, for
// example, is no colour.
bool IsColour(int id) { return id >= 0 && id < static_cast<int>(Chip::chipTypes.size()); }

// Where an object shows in the world: an interface element sits where its box is on
// screen, anything else at its transform.
Vec2 WorldPosition(const engine::Object& o) {
  engine::Camera* camera = engine::Camera::main();
  if (auto* rect = o.Get<engine::RectTransform>(); rect && camera)
    return camera->ScreenToWorldPoint(rect->ScreenRect().center());
  return o.transform.position();
}

}  // namespace

void SimpleChip::Awake() {
  Piece::Awake();
  anim = Get<engine::Animation>();
  sprite = Get<engine::SpriteRenderer>();
}

const engine::MessageTable* SimpleChip::Messages() const {
  static const engine::MessageTable table = engine::MessageTable::Of<SimpleChip>(
      engine::On("OnHit", &SimpleChip::OnHit), engine::On("DestroyChipFunction", &SimpleChip::DestroyChipFunction));
  return &table;
}

void SimpleChip::DestroyChipFunction() { StartRoutine(Destruction()); }

void SimpleChip::OnDisable() {
  Chip* c = chip.get();
  PlayState* session = PlayState::Current();
  // No lower bound: a chip hidden for a collection has been counted once already.
  if (c && session && IsColour(c->id)) --session->countOfEachTargetCount[static_cast<size_t>(c->id)];
}

engine::Routine SimpleChip::Destruction() {
  // Without this, a second hit would damage the cell again and run the whole removal twice over.
  if (destroying) co_return;
  destroying = true;
  SetMatching(true);
  AudioAssistant::Shot("ChipCrush");
  if (Chip* c = chip.get()) {
    BoardEvents::chipCleared().Invoke(transform().position(), c->id);
    if (Cell* cell = c->cell()) {
      const int x = cell->x, y = cell->y;
      FieldAssistant::JellyCrush(x, y);
      FieldAssistant::WoodCrush(x, y);
      FieldAssistant::BlockCrush(x, y, true, false);
    }
  }
  co_await engine::Seconds{crushDelay};

  // Looked up again because the chip may have gone during the delay; without one there is no cell
  // to leave and no flight.
  Chip* c = chip.get();
  if (c) c->ParentRemove();
  SetMatching(false);

  PlayState* session = PlayState::Current();
  // This chip has not been taken off the count yet, so a count of 1 means it is still wanted and
  // flies. At 0 or below it shrinks where it stands.
  if (c && session && IsColour(c->id) && session->countOfEachTargetCount[static_cast<size_t>(c->id)] >= 1) {
    if (engine::Object* counter = engine::Scene::Find("ColorTargetItem" + Chip::chipTypes[static_cast<size_t>(c->id)]))
      co_await FlyTo(counter);
  }

  // Over the chips falling into the cell it leaves.
  if (engine::SpriteRenderer* sr = sprite.get(); sr && sr->sortingLayerName != "UI") sr->sortingOrder = Chip::kLeavingOrder;
  const bool shrinking = anim && anim->Play("Minimizing");
  while (shrinking && anim && anim->IsPlaying("Minimizing")) co_await engine::NextFrame{};
  engine::Scene::Destroy(&object());
}

// Holds the counter by Ref, as it may be destroyed during the flight. The caller passes one it has
// just found, so the first read needs no check.
engine::Routine SimpleChip::FlyTo(engine::Ref<engine::Object> counter) {
  if (engine::SpriteRenderer* sr = sprite.get()) {
    sr->sortingLayerName = "UI";
    sr->sortingOrder = 10;
  }
  const float speed = engine::Random::Range(1.f, 1.8f);
  const Vec2 startPosition = transform().position();
  const Vec2 targetPosition = WorldPosition(*counter);
  // `time` is progress from 0 to 1, not seconds: a speed of 1 takes one second and 1.8 about 0.56,
  // so chips leaving together spread out. Unscaled time keeps the flight independent of the game's
  // time scale.
  for (float time = 0; time < 1;) {
    transform().SetPosition(Vec2::Lerp(startPosition, targetPosition, EasingFunctions::easeInOutQuad(time)));
    time += engine::Time::unscaledDeltaTime() * speed;
    co_await engine::NextFrame{};
  }
  // The counter may have moved on the way (a page sliding in).
  if (engine::Object* o = counter.get()) transform().SetPosition(WorldPosition(*o));
}

/*
 * Takes one item from the profile and places its pieces in batches spread over the level. Start
 * removes the item id from the shared bag, pays, and only then starts Work, which alternates
 * between the subclass's Place and a wait on the share of the limit left. Place in turn waits for
 * a still board before it adds anything.
 */
#include "boosters/pre_level_booster.h"

#include <algorithm>
#include <numbers>

#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/game_utils.h"
#include "board/play_state.h"
#include "boosters/pre_level_booster_button.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/random.h"
#include "profile/profile_assistant.h"
#include "services/content_assistant.h"
#include "session/session_assistant.h"

float PreLevelBooster::LimitShareLeft() { return SessionAssistant::main() ? SessionAssistant::main()->limits.GetResource() : 0; }

engine::Routine PreLevelBooster::PlacementWait() {
  co_await GameUtils::WaitFor([] { return PlayState::Current() && PlayState::Current()->CanIWait(); }, 0.3f);
}

void PreLevelBooster::Start() {
  auto& bag = PreLevelBoosterButton::bag();
  // Leaves the bag before the checks below, so an item that cannot be paid for does not stay
  // equipped.
  if (auto it = std::ranges::find(bag, itemId_); it != bag.end()) bag.erase(it);
  if (!ProfileAssistant::main() || !ProfileAssistant::main()->localProfile) {
    engine::Log::Warning("Pre-level booster \"" + itemId_ + "\": no profile to take it from; nothing placed");
    return;
  }
  UserProfile& profile = *ProfileAssistant::main()->localProfile;
  const int count = profile[itemId_];
  if (count <= 0) {
    engine::Log::Warning("Pre-level booster \"" + itemId_ + "\": none left; nothing placed");
    return;
  }
  profile[itemId_] = count - 1;
  StartRoutine(Work());
}

engine::Routine PreLevelBooster::Work() {
  for (int count = total_; count > 0;) {
    co_await Place();
    --count;
    const int left = count;
    const auto total = static_cast<float>(total_);
    // With a total of 4 the first batch is placed at once, and the next three follow as the share
    // left drops below 3/4, 1/2 and 1/4. After the last batch left is 0 and the wait ends
    // immediately; it also does so without a session, where the share is 0.
    co_await engine::While{[left, total] { return left > 0 && LimitShareLeft() * total >= static_cast<float>(left); }};
  }
}

engine::Routine PreLevelBoosterBombs::Place() {
  co_await PlacementWait();
  if (FieldAssistant::main()) FieldAssistant::main()->AddPowerup("SimpleBomb");
  // Waits again so that the second piece goes onto a board that has settled after the first.
  co_await PlacementWait();
  // The catalogue has a line bomb across and one down; either is the batch's line bomb.
  if (FieldAssistant::main()) FieldAssistant::main()->AddPowerup(engine::Random::Range(0, 2) == 0 ? "CrossBombH" : "CrossBombV");
}

engine::Routine PreLevelBoosterRainbow::Place() {
  co_await PlacementWait();
  if (FieldAssistant::main()) FieldAssistant::main()->AddPowerup("RainbowHeart");
}

engine::Routine PreLevelBoosterLadybird::Place() {
  co_await PlacementWait();
  if (!ContentAssistant::main()) co_return;
  const int colour = engine::Random::Range(0, 6);
  const float angle = engine::Random::Range(0.f, 360.f) * std::numbers::pi_v<float> / 180.f;
  // A random point on a circle around the origin: an angle of 90 degrees gives about (0, 6).
  const engine::Vec2 from{kLaunchRadius * engine::Cos(angle), kLaunchRadius * engine::Sin(angle)};
  Chip* ladybird = ContentAssistant::main()->GetItem<Chip>("Ladybird" + Chip::chipTypes[static_cast<size_t>(colour)], from);
  if (!ladybird) co_return;
  // Made before this board event, so it takes off at once.
  if (PlayState* s = PlayState::Current()) s->EventCounter();
  ladybird->DestroyChip();
}

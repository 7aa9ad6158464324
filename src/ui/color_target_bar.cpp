/*
 * Refreshes the colour counters every frame from the current session's remaining counts, measured
 * against a total captured on the first refresh after each enabling. A mode mask on the same
 * object can switch the bar off; without one, active keeps its value.
 */
#include "ui/color_target_bar.h"

#include <string>

#include "board/play_state.h"
#include "ui/mode_mask.h"

void ColorTargetBar::Awake() { modeMask = Get<ModeMask>(); }

engine::Object* ColorTargetBar::Item(int color) const {
  // A negative colour becomes a huge size_t, so this one comparison rejects it along with ids past
  // a short list.
  return static_cast<size_t>(color) < items.size() ? items[static_cast<size_t>(color)].get() : nullptr;
}

engine::Text* ColorTargetBar::Counter(int color) const {
  return static_cast<size_t>(color) < counters.size() ? counters[static_cast<size_t>(color)].get() : nullptr;
}

void ColorTargetBar::OnEnable() {
  hasTotal = false;
  const ModeMask* mask = modeMask.get();
  if (!mask) return;
  active = mask->Shows();
  if (!active)
    for (int color = 0; color < colorCount; ++color)
      if (engine::Object* item = Item(color)) item->SetActive(false);
}

void ColorTargetBar::Update() {
  const PlayState* session = PlayState::Current();
  if (!active || !session) return;
  const std::array<int, colorCount>& remaining = session->countOfEachTargetCount;
  if (!hasTotal) {
    total = remaining;
    hasTotal = true;
  }
  for (z = 0; z < colorCount; ++z) {
    size_t i = static_cast<size_t>(z);
    // With a total of 20 and 5 remaining this reads "15/20".
    if (engine::Text* counter = Counter(z))
      counter->text = std::to_string(total[i] - remaining[i]) + "/" + std::to_string(total[i]);
    if (engine::Object* item = Item(z)) item->SetActive(remaining[i] > 0);
  }
}

/*
 * Polls the goal's remaining parts at a fixed interval and lays them out over a fixed set of
 * slots. Enabling refreshes at once, and every refresh restarts the interval. Without a level or a
 * session the list is empty and all slots are hidden.
 */
#include "ui/goal_counters.h"

#include <algorithm>

#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "ui/goal_parts.h"

void GoalCounters::OnEnable() { Refresh(); }

void GoalCounters::Update() {
  if (engine::Time::unscaledTime() < lastTime_ + updateDelay) return;
  Refresh();
}

void GoalCounters::Refresh() {
  lastTime_ = engine::Time::unscaledTime();
  const LevelProfile* level = LevelProfile::main();
  const PlayState* session = PlayState::Current();
  const std::vector<GoalPart> parts = level && session ? GoalLeft(*level, *session) : std::vector<GoalPart>{};
  // Six colours share the row that one count has to itself.
  float step = spacing;
  // Six parts on a row 600 wide get 100 each instead of 150. A row with no width yet keeps the
  // full spacing.
  if (const auto* row = Get<engine::RectTransform>(); row && !parts.empty() && row->rect().width > 0)
    step = std::min(step, row->rect().width / static_cast<float>(parts.size()));
  for (size_t i = 0; i < slots.size(); ++i) {
    engine::Object* slot = slots[i].get();
    if (!slot) continue;
    const bool shown = i < parts.size();
    if (slot->activeSelf() != shown) slot->SetActive(shown);
    if (!shown) continue;
    if (auto* rect = slot->Get<engine::RectTransform>()) {
      // Offsets are symmetric about the middle: four parts at step 150 stand at -225, -75, 75 and
      // 225.
      rect->anchoredPosition.x = (static_cast<float>(i) - static_cast<float>(parts.size() - 1) / 2) * step;
      rect->sizeDelta.x = step;
    }
    if (auto* image = slot->GetInChildren<engine::Image>(true)) image->sprite = {parts[i].sprite};
    if (auto* text = slot->GetInChildren<engine::Text>(true)) text->text = parts[i].count > 0 ? std::to_string(parts[i].count) : "\u2713";
  }
}

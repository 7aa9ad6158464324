/*
 * Drives the gift popup from two stored facts: the daily timer, which says whether a claim is
 * allowed, and the ladder, which says which rung is next. Opening the popup loads the ladder and
 * Check redraws everything from it. Claim changes timer, ladder and profile together, saves once
 * and calls Check again.
 */
#include "profile/daily_gift_ui.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/store.h"
#include "profile/item_counter.h"
#include "profile/profile_assistant.h"
#include "profile/reward_timers.h"
#include "services/linear_animator.h"

void DailyGiftUI::Awake() {
  if (claimBtn) claimBtn->onClick.Add(*this, [this] { Claim(); });
}

void DailyGiftUI::OnEnable() {
  dailyGift = DailyGift::Load();
  Check();
}

void DailyGiftUI::Check() {
  hasClaim = !RewardTimers::DailyWaiting();
  // Claims go in order, so a claimed last rung means a finished ladder. It restarts only once the
  // wait is over, so all nine marks stay visible until then.
  if (hasClaim && dailyGift.claims[DailyGift::kDays - 1]) {
    dailyGift = DailyGift();
    dailyGift.Store();
    engine::KeyValueStore::Current().Save();
  }
  // While waiting, -1 matches no tile, so none pulses.
  const int offered = hasClaim ? dailyGift.NextDay() : -1;
  if (engine::Object* tiles = content.get()) {
    // Copes with fewer tiles than days, and leaves children past the ninth alone.
    const int count = std::min(tiles->transform.childCount(), DailyGift::kDays);
    for (int i = 0; i < count; ++i) DrawTile(*tiles->transform.GetChild(i), i, i == offered);
  }
  if (engine::Button* button = claimBtn.get()) button->interactable = hasClaim;
}

void DailyGiftUI::DrawTile(engine::Object& tile, int day, bool pulse) {
  const size_t i = static_cast<size_t>(day);
  // Back to full size first, so a tile whose pulse stops is not left at an in-between scale.
  tile.transform.localScale = {1, 1};
  auto text = [&tile](int child) -> engine::Text* {
    return child < tile.transform.childCount() ? tile.transform.GetChild(child)->Get<engine::Text>() : nullptr;
  };
  if (engine::Text* name = text(1)) name->text = "Day " + std::to_string(day + 1);
  if (engine::Text* seeds = text(2)) seeds->text = std::to_string(dailyGift.values[i]);
  if (tile.transform.childCount() > 3) tile.transform.GetChild(3)->SetActive(dailyGift.claims[i]);
  if (auto* animator = tile.Get<LinearAnimator>()) animator->SetEnabled(pulse);
}

void DailyGiftUI::Claim() {
  // The button is off while waiting, but a press may already be on its way.
  if (RewardTimers::DailyWaiting()) {
    Check();
    return;
  }
  // Checked before the timer starts, so a claim that cannot be paid does not use up the day.
  if (!ProfileAssistant::main() || !ProfileAssistant::main()->localProfile) {
    engine::Log::Warning("Daily gift: no profile loaded to pay the gift to");
    return;
  }
  // The timer, the rung and the seeds are one save: a kill between them would mark the
  // gift taken and never pay it, or pay it and let it be claimed again.
  RewardTimers::StartDailyTimer();
  const int day = dailyGift.NextDay();
  if (day >= 0) {
    const size_t i = static_cast<size_t>(day);
    dailyGift.claims[i] = true;
    UserProfile& profile = *ProfileAssistant::main()->localProfile;
    // Added in 64 bits and capped: 2147483600 + 350 would overflow an int, and is stored as
    // 2147483647.
    const int64_t seeds = static_cast<int64_t>(profile["seed"]) + dailyGift.values[i];
    profile["seed"] = static_cast<int>(std::min<int64_t>(seeds, INT_MAX));
    dailyGift.Store();
  }
  ProfileAssistant::main()->SaveNow();
  if (day >= 0) ItemCounter::RefreshAll();
  // The timer is running now, so this turns the button off and marks the rung.
  Check();
}

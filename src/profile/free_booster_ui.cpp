/*
 * Offers one random booster and pays it when a rewarded video reports its reward. OnEnable picks
 * the booster and dresses the popup, FixedUpdate keeps the button and its words in step with the
 * timer, and Claim starts the video whose callback runs Grant. The stored timer is the gate
 * throughout: Claim and Grant both ask it, and Grant starts it.
 */
#include "profile/free_booster_ui.h"

#include "board/game_utils.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "profile/interstitial_ad.h"
#include "profile/item_counter.h"
#include "profile/profile_assistant.h"
#include "profile/reward_timers.h"
#include "profile/rewarded_ad.h"
#include "profile/store_assistant.h"
#include "services/toast.h"

namespace {
// Null when there is no button or its target is not an Image; callers then skip the picture.
engine::Image* ButtonImage(engine::Button* button) {
  return button ? dynamic_cast<engine::Image*>(button->target()) : nullptr;
}

// The order must match boosterSprites, or the popup would show one booster and give another. Index
// 2 and anything else give "shaker".
const char* BoosterOfIndex(int index) {
  switch (index) {
    case 0: return "spoon";
    case 1: return "finger";
    default: return "shaker";
  }
}
}  // namespace

void FreeBoosterUI::Awake() {
  // Picture and words are kept before this class changes them; OnEnable and FixedUpdate put them
  // back from here.
  if (engine::Image* image = ButtonImage(claimBtn.get())) buttonSprite_ = image->sprite;
  if (engine::Text* label = claimLabel.get()) claimText_ = label->text;
  if (claimBtn) claimBtn->onClick.Add(*this, [this] { Claim(); });
}

void FreeBoosterUI::OnEnable() {
  // The button's own picture comes first, since an earlier Grant may have left the disabled one;
  // the timer check below swaps it again if a wait is still running.
  SetButtonSprite(buttonSprite_);
  ShowEffect(false);
  InterstitialAd::LoadAds();
  RewardedAd::LoadAds();
  if (RewardTimers::FreeBoosterWaiting()) SetButtonSprite(engine::SpriteRef{kDisabledSprite});
  const int index = engine::Random::Range(0, static_cast<int>(boosterSprites.size()));
  item = BoosterOfIndex(index);
  // Guards the lookup when the list is empty: item is still set, but the pictures stay as they
  // were.
  if (static_cast<size_t>(index) < boosterSprites.size()) {
    const engine::SpriteRef& picture = boosterSprites[static_cast<size_t>(index)];
    if (engine::Image* image = boosterImg.get()) image->sprite = picture;
    if (engine::Image* image = boosterEffectImg.get()) image->sprite = picture;
  }
}

void FreeBoosterUI::OnDisable() {
  InterstitialAd::LoadAds();
  RewardedAd::LoadAds();
}

// While the next booster is a while off, the button is off and says how long.
void FreeBoosterUI::FixedUpdate() {
  const std::optional<engine::DateTime> next = RewardTimers::NextFreeBooster();
  // No stored timer counts as not waiting, so the first booster is available straight away.
  const bool waiting = next && RewardTimers::StillWaiting(*next);
  if (engine::Button* button = claimBtn.get()) button->interactable = !waiting;
  if (engine::Text* label = claimLabel.get())
    label->text = waiting ? "Next in " + GameUtils::ToTimerFormat(static_cast<float>(
                                             RewardTimers::Remaining(*next).TotalSeconds()))
                          : claimText_;
}

void FreeBoosterUI::Claim() {
  if (RewardTimers::FreeBoosterWaiting()) return;
  if (!RewardedAd::IsLoad()) {
    Toast::ShowMessage("Ads not ready!", Toast::Position::bottom, Toast::Time::twoSecond);
    return;
  }
  // The callback may run long after this call, so it holds a Ref and looks the popup up then,
  // rather than keeping a raw this that could dangle.
  engine::Ref<FreeBoosterUI> self(this);
  RewardedAd::ShowAds([self] {
    if (FreeBoosterUI* ui = self.get()) ui->Grant();
  });
}

void FreeBoosterUI::Grant() {
  // Two popups or a second video may report a reward: only the first within the pause pays.
  if (RewardTimers::FreeBoosterWaiting()) return;
  // Comes before the timer starts, so a missing profile does not cost the player the
  // fifteen-minute pause.
  if (!ProfileAssistant::main() || !ProfileAssistant::main()->localProfile) {
    engine::Log::Warning("Free booster: no profile loaded to give \"" + item + "\" to");
    return;
  }
  SetButtonSprite(engine::SpriteRef{kDisabledSprite});
  ShowEffect(true);
  // The pause and the booster are one save, or a kill between them takes the booster.
  RewardTimers::StartFreeBoosterTimer();
  (*ProfileAssistant::main()->localProfile)[item] += 1;
  // Saves the timer and the booster set just above; the counters are refreshed afterwards, from
  // the new amount.
  ProfileAssistant::main()->SaveNow();
  ItemCounter::RefreshAll();
  // Without a StoreAssistant the toast falls back to the raw id, as in "1 x spoon".
  const std::string goods = StoreAssistant::main() ? StoreAssistant::main()->GoodsText(1, item) : "1 x " + item;
  Toast::ShowMessage("Free booster: " + goods, Toast::Position::top, Toast::Time::twoSecond);
}

void FreeBoosterUI::SetButtonSprite(const engine::SpriteRef& sprite) {
  if (engine::Image* image = ButtonImage(claimBtn.get())) image->sprite = sprite;
}

void FreeBoosterUI::ShowEffect(bool visible) {
  if (engine::Image* image = boosterEffectImg.get()) image->SetEnabled(visible);
}

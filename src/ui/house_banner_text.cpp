#include "ui/house_banner_text.h"

#include "board/game_utils.h"
#include "engine/time.h"
#include "map/level_map.h"
#include "profile/reward_timers.h"
#include "ui/ui_assistant.h"

namespace {

bool PanelUp(const UIAssistant& ui, const char* name) {
  for (const engine::Ref<Panel>& ref : ui.panels)
    if (const Panel* panel = ref.get(); panel && panel->object().name == name) return panel->object().activeSelf();
  return false;
}

}  // namespace

std::string HouseBannerText::Line() {
  if (!RewardTimers::DailyWaiting()) return "A daily gift is waiting: tap the present!";
  if (!RewardTimers::FreeBoosterWaiting()) return "A free booster is ready: tap the lightning!";
  const std::optional<engine::DateTime> next = RewardTimers::NextDaily();
  if (!next) return "A daily gift is waiting: tap the present!";
  return "Next daily gift in " +
         GameUtils::ToTimerFormat(static_cast<float>(RewardTimers::Remaining(*next).TotalSeconds()));
}

bool HouseBannerText::MapShown() {
  const UIAssistant* ui = UIAssistant::main;
  return ui && PanelUp(*ui, "LevelList") && !PanelUp(*ui, "Field");
}

void HouseBannerText::Start() { Refresh(); }

void HouseBannerText::Update() {
  if (engine::Time::unscaledTime() >= lastTime_ + updateDelay) Refresh();
}

void HouseBannerText::OnDestroy() { LevelMap::bottomInset = 0; }

void HouseBannerText::Refresh() {
  lastTime_ = engine::Time::unscaledTime();
  const bool shown = MapShown();
  engine::Object* strip = bar.get();
  if (strip && strip->activeSelf() != shown) strip->SetActive(shown);
  if (engine::Text* text = label.get(); text && shown) text->text = Line();
  const auto* rect = strip ? strip->Get<engine::RectTransform>() : nullptr;
  // Kept while the strip hides too, so the map's first view already leaves it room. The road's
  // lowest button hangs its stars below the road's end: half a strip more for them.
  LevelMap::bottomInset = rect ? rect->ScreenRect().height * 1.5f : 0;
}

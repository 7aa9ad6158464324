#include "ui/house_banner_text.h"

#include "board/game_utils.h"
#include "engine/house_ads.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "profile/reward_timers.h"
#include "services/ui_assistant.h"

namespace {

bool PanelUp(const UIAssistant& ui, const char* name) {
  for (const engine::Ref<Panel>& ref : ui.panels)
    if (const Panel* panel = ref.get(); panel && panel->object().name == name) return panel->object().activeSelf();
  return false;
}

}  // namespace

std::string HouseBannerText::Line() {
  const std::optional<engine::DateTime> next = RewardTimers::NextDaily();
  if (!next || !RewardTimers::StillWaiting(*next)) return "A daily gift is waiting: tap the present!";
  if (!RewardTimers::FreeBoosterWaiting()) return "A free booster is ready: tap the lightning!";
  return "Next daily gift in " +
         GameUtils::ToTimerFormat(static_cast<float>(RewardTimers::Remaining(*next).TotalSeconds()));
}

bool HouseBannerText::MapShown() {
  const UIAssistant* ui = UIAssistant::main();
  return ui && PanelUp(*ui, "LevelList") && !PanelUp(*ui, "Field");
}

// Set from the start, the banner loaded or not, so the map's first view is the same either way.
void HouseBannerText::Awake() { KeepMapClear(); }

void HouseBannerText::Start() { Refresh(); }

// The road's lowest button hangs its stars below the road's end: half a strip more for them.
// Without house ads there is no banner to keep clear of.
void HouseBannerText::KeepMapClear() const {
  const bool banner = dynamic_cast<const engine::HouseAds*>(&engine::AdsSdk::Current()) != nullptr;
  coveredBottom() = banner ? stripHeight * 1.5f * static_cast<float>(engine::Screen::height()) / 1280.0f : 0;
}

void HouseBannerText::Update() {
  if (engine::Time::unscaledTime() >= lastTime_ + updateDelay) Refresh();
}

void HouseBannerText::OnDestroy() { coveredBottom() = 0; }

void HouseBannerText::Refresh() {
  lastTime_ = engine::Time::unscaledTime();
  const auto* house = dynamic_cast<const engine::HouseAds*>(&engine::AdsSdk::Current());
  engine::Object* banner = house ? house->panel(engine::AdFormat::Banner) : nullptr;
  engine::Object* strip = banner ? banner->transform.Find("Bar") : nullptr;
  engine::Object* line = strip ? strip->transform.Find("Label") : nullptr;
  const bool shown = MapShown();
  if (strip && strip->activeSelf() != shown) strip->SetActive(shown);
  if (engine::Text* text = line ? line->Get<engine::Text>() : nullptr; text && shown) text->text = Line();
  KeepMapClear();
}

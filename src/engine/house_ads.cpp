/*
 * Plays the part of the ads SDK by showing the game's own templates as ads. Load checks that a
 * template can be used, Show instantiates it, and the panel's Update counts down until Finish
 * hands control back to the service, which destroys the panel and raises the events. Service and
 * panel point at each other, through the state's panel and owner_, and Forget cuts both links
 * before a panel goes.
 */
#include "engine/house_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/component_registry.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/time.h"
#include "engine/ui.h"

namespace engine {

// ---- the panel ----

float HouseAdPanel::remaining() const { return std::max(0.0f, seconds - elapsed_); }

// The close button reports the ad as not watched, so closing a rewarded ad early earns nothing.
void HouseAdPanel::Awake() {
  all_.push_back(this);
  if (closeButton) closeButton->onClick.Add(*this, [this] { Finish(false); });
}

// A panel without an owner is already finished or was never shown by the service, so it does not
// count.
bool HouseAdPanel::AnyFullScreenUp() {
  return std::ranges::any_of(all_, [](const HouseAdPanel* p) {
    return p->owner_ && p->format_ != AdFormat::Banner && p->isActiveAndEnabled();
  });
}

void HouseAdPanel::Update() {
  if (!owner_ || format_ == AdFormat::Banner) return;
  if (Input::GetBackKeyDown()) {
    Input::UseBackKey();
    Finish(false);
    return;
  }
  // Unscaled time keeps the countdown going while game time is slowed or stopped.
  elapsed_ += Time::unscaledDeltaTime();
  Refresh();
  // Only a rewarded ad that runs its full time counts as watched.
  if (elapsed_ >= seconds) Finish(format_ == AdFormat::Rewarded);
}

void HouseAdPanel::Refresh() {
  if (format_ == AdFormat::Banner) return;
  // Rounding up shows 5 for 4.2 seconds left, and 0 only once the time is up.
  if (Text* t = countdownText.get()) t->text = std::to_string(static_cast<int>(std::ceil(remaining())));
  if (Image* bar = progress.get()) bar->fillAmount = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
}

// Does nothing once the service has forgotten the panel, so an ad cannot finish twice.
void HouseAdPanel::Finish(bool watched) {
  if (owner_) owner_->Finished(*this, watched);
}

void HouseAdPanel::OnDestroy() {
  std::erase(all_, this);
  if (owner_) owner_->Forget(*this);
}

// ---- the service ----

HouseAds::HouseAds() : previous_(&AdsSdk::Current()) { AdsSdk::SetCurrent(this); }

HouseAds::~HouseAds() {
  for (State& s : states_) {
    Object* o = s.panel.get();
    if (!o) continue;
    // Without an owner, the panel's OnDestroy cannot call back into this service after it is gone.
    if (auto* p = o->Get<HouseAdPanel>()) p->owner_ = nullptr;
    Scene::Destroy(o);
  }
  // Another service may have been made current since; that one stays.
  if (&AdsSdk::Current() == this) AdsSdk::SetCurrent(previous_);
}

void HouseAds::Initialize(const std::string& appId) { appId_ = appId; }

void HouseAds::Load(AdFormat format, const std::string& unitId) {
  State& s = state(format);
  std::string error;
  if (s.failuresLeft > 0) {
    --s.failuresLeft;
    error = s.error;
  } else if (!Resources::TemplateExists(unitId)) {
    error = "No house ad named \"" + unitId + "\"";
  } else if (Result<const Template*> t = Templates::Get(unitId); !t) {
    error = t.error();
  }
  if (!error.empty()) {
    // A banner on screen stays there; only what a show would use next is gone.
    s.loaded = false;
    events(format).failedToLoad.Invoke(error);
    return;
  }
  s.unitId = unitId;
  s.loaded = true;
  events(format).loaded.Invoke();
}

bool HouseAds::IsLoaded(AdFormat format) const { return state(format).loaded; }

void HouseAds::Show(AdFormat format) {
  State& s = state(format);
  if (!s.loaded || s.panel) return;
  // A banner stays loaded, so it can be shown again after Hide without another Load.
  if (format != AdFormat::Banner) s.loaded = false;  // a full-screen ad is used up by showing it
  if (!MakePanel(format)) return;
  if (format != AdFormat::Banner) events(format).opening.Invoke();
}

void HouseAds::Hide(AdFormat format) {
  if (format != AdFormat::Banner) return;
  Object* o = state(format).panel.get();
  if (!o) return;
  // Hiding raises no closed event; the links are cut first, so OnDestroy has nothing left to
  // report.
  if (auto* p = o->Get<HouseAdPanel>()) Forget(*p);
  state(format).panel.Reset();
  Scene::Destroy(o);
}

void HouseAds::FailNextLoads(AdFormat format, int count, std::string error) {
  State& s = state(format);
  s.failuresLeft = count;
  s.error = std::move(error);
}

Object* HouseAds::panel(AdFormat format) const { return state(format).panel.get(); }

HouseAdPanel* HouseAds::MakePanel(AdFormat format) {
  State& s = state(format);
  Result<Object*> made = Templates::Instantiate(s.unitId);
  if (!made) {
    Log::Warning(made.error());
    return nullptr;
  }
  Object& o = **made;
  Scene::DontDestroyOnLoad(o);
  o.SetActive(true);
  HouseAdPanel* p = o.Get<HouseAdPanel>();
  if (!p) {
    Log::Warning("House ad " + s.unitId + ": no HouseAdPanel on its root, so it runs with the defaults");
    p = &o.Add<HouseAdPanel>();
  }
  p->owner_ = this;
  p->format_ = format;
  p->elapsed_ = 0;
  // Draws the full countdown now instead of leaving the template's authored text until the first
  // Update.
  p->Refresh();
  s.panel = &o;
  return p;
}

void HouseAds::Finished(HouseAdPanel& panel, bool watched) {
  AdFormat format = panel.format_;
  // Copied out first, because the panel must not be read after Destroy.
  std::string rewardType = panel.rewardType;
  double rewardAmount = panel.rewardAmount;
  Object* o = &panel.object();
  Forget(panel);
  Scene::Destroy(o);
  // Listeners see a closed ad: they may load and show the next one at once.
  if (format == AdFormat::Rewarded && watched) events(format).rewarded.Invoke(rewardType, rewardAmount);
  events(format).closed.Invoke();
}

void HouseAds::Forget(HouseAdPanel& panel) {
  State& s = state(panel.format_);
  // The slot may already hold a newer panel of this format, which must stay.
  if (s.panel.get() == &panel.object()) s.panel.Reset();
  panel.owner_ = nullptr;
}

void RegisterHouseAds() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterUI();
  ComponentType::Register<HouseAdPanel>("HouseAdPanel")
      .Field("seconds", &HouseAdPanel::seconds)
      .Field("countdownText", &HouseAdPanel::countdownText)
      .Field("progress", &HouseAdPanel::progress)
      .Field("closeButton", &HouseAdPanel::closeButton)
      .Field("rewardType", &HouseAdPanel::rewardType)
      .Field("rewardAmount", &HouseAdPanel::rewardAmount);
}

}  // namespace engine

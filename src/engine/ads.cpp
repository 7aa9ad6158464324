/*
 * Keeps the current ads service for each world and supplies two of its own. The silent one answers
 * when no service is set. ScriptedAds makes itself current while it lives, records the calls made
 * to it and raises events from within them: Load succeeds or fails at once, and Show opens a
 * full-screen ad that stays showing until FinishShow closes it.
 */
#include "engine/ads.h"

#include "engine/world.h"

namespace engine {
namespace {
// No service: nothing ever loads, so callers keep their "not ready" path.
class NoAds final : public AdsSdk {
 public:
  void Initialize(const std::string&) override {}
  void Load(AdFormat, const std::string&) override {}
  bool IsLoaded(AdFormat) const override { return false; }
  void Show(AdFormat) override {}
  void Hide(AdFormat) override {}
};

PerWorld<AdsSdk*> g_current{nullptr};
}  // namespace

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
  }
  return "?";
}

AdsSdk& AdsSdk::Current() {
  static PerWorld<NoAds> none;  // it holds the listeners of its events
  return g_current() ? *g_current() : none();
}

void AdsSdk::SetCurrent(AdsSdk* sdk) { g_current() = sdk; }

}  // namespace engine

namespace engine {

ScriptedAds::ScriptedAds() : previous_(g_current()) { g_current() = this; }

ScriptedAds::~ScriptedAds() {
  // The previous service comes back only if this one is still current, so a service set in the
  // meantime stays.
  if (g_current() == this) g_current() = previous_;
}

void ScriptedAds::Record(const char* call, AdFormat format, const std::string& detail) const {
  std::string line = std::string(call) + " " + AdFormatName(format);
  if (!detail.empty()) line += " " + detail;
  calls_.push_back(std::move(line));
}

void ScriptedAds::Initialize(const std::string& appId) {
  calls_.push_back("Initialize " + appId);
  appId_ = appId;
}

void ScriptedAds::Load(AdFormat format, const std::string& unitId) {
  Record("Load", format, unitId);
  State& s = state(format);
  // After FailNextLoads with a count of 2, two loads fail and the third succeeds.
  if (s.failuresLeft > 0) {
    --s.failuresLeft;
    s.loaded = false;
    std::string error = s.error;  // a listener may script again while we raise
    events(format).failedToLoad.Invoke(error);
    return;
  }
  s.loaded = true;
  events(format).loaded.Invoke();
}

bool ScriptedAds::IsLoaded(AdFormat format) const {
  // Even this query is recorded, so a caller that polls adds a line each time.
  Record("IsLoaded", format);
  return state(format).loaded;
}

void ScriptedAds::Show(AdFormat format) {
  Record("Show", format);
  State& s = state(format);
  if (!s.loaded || s.showing) return;
  s.showing = true;
  if (format == AdFormat::Banner) return;  // a banner just appears; opening means a tap
  // Opening uses up the loaded ad, so the next Show needs another Load. A banner has returned
  // above and stays loaded.
  s.loaded = false;
  events(format).opening.Invoke();
}

void ScriptedAds::Hide(AdFormat format) {
  Record("Hide", format);
  if (format == AdFormat::Banner) state(format).showing = false;
}

void ScriptedAds::FailNextLoads(AdFormat format, int count, std::string error) {
  State& s = state(format);
  s.failuresLeft = count;
  s.error = std::move(error);
}

void ScriptedAds::SetReward(std::string type, double amount) {
  rewardType_ = std::move(type);
  rewardAmount_ = amount;
}

bool ScriptedAds::FinishShow(AdFormat format, bool rewarded) {
  State& s = state(format);
  if (format == AdFormat::Banner || !s.showing) return false;
  // Cleared before the events, so a listener sees the ad as no longer showing. The reward is
  // raised before the close.
  s.showing = false;
  if (format == AdFormat::Rewarded && rewarded) events(format).rewarded.Invoke(rewardType_, rewardAmount_);
  events(format).closed.Invoke();
  return true;
}

void ScriptedAds::LeaveApplication(AdFormat format) { events(format).leftApplication.Invoke(); }

}  // namespace engine

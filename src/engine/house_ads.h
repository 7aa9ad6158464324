#pragma once
// The desktop build's advertising service: our own house ads, drawn as interface panels made
// from templates. A unit id names the template of its panel, so which ad runs where is
// content, not code. A full-screen ad closes after its countdown or a click; a rewarded one
// pays only when it has run to the end (skipping closes it unpaid); the banner stays at the
// bottom until hidden. Loads are instant and can be scripted to fail, for tests.
#include <string>
#include <vector>

#include "engine/ads.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace engine {

class Object;
class HouseAds;

// The running part of one house-ad panel, authored on its template's root. Its clock is
// unscaled time, so an ad runs while the game is paused.
class HouseAdPanel : public Component {
 public:
  float seconds = 5;        // full-screen: until it closes itself; rewarded: the run to the end
  Ref<Text> countdownText;  // whole seconds left
  Ref<Image> progress;      // filled as the run goes
  Ref<Button> closeButton;  // full-screen: closes it; rewarded: skips it unpaid
  std::string rewardType = "seed";
  double rewardAmount = 1;

  float remaining() const;
  // Whether a full-screen ad is up: it answers the back key (closed, a video unpaid), and
  // the pages under it leave the key alone.
  static bool AnyFullScreenUp();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class HouseAds;
  void Refresh();
  void Finish(bool watched);

  HouseAds* owner_ = nullptr;  // null once it has been closed or its service has gone
  AdFormat format_ = AdFormat::Banner;
  float elapsed_ = 0;
  static inline std::vector<const HouseAdPanel*> all_;
};

class HouseAds final : public AdsSdk {
 public:
  // Current() while it lives, as the previous one is again afterwards.
  HouseAds();
  // Removes its panels without raising events.
  ~HouseAds() override;

  void Initialize(const std::string& appId) override;
  // Loaded when the unit id names a template that reads; failedToLoad names the problem.
  void Load(AdFormat format, const std::string& unitId) override;
  bool IsLoaded(AdFormat format) const override;
  void Show(AdFormat format) override;
  void Hide(AdFormat format) override;

  // The next count loads of that format fail with the error text.
  void FailNextLoads(AdFormat format, int count, std::string error = "No fill");

  const std::string& appId() const { return appId_; }
  // The panel of that format on screen, or null.
  Object* panel(AdFormat format) const;

 private:
  friend class HouseAdPanel;
  struct State {
    std::string unitId;  // of the last successful load
    bool loaded = false;
    int failuresLeft = 0;
    std::string error;
    Ref<Object> panel;
  };
  State& state(AdFormat format) { return states_[static_cast<int>(format)]; }
  const State& state(AdFormat format) const { return states_[static_cast<int>(format)]; }
  HouseAdPanel* MakePanel(AdFormat format);
  void Finished(HouseAdPanel& panel, bool watched);
  void Forget(HouseAdPanel& panel);

  State states_[3];
  std::string appId_;
  AdsSdk* previous_;
};

// Registers HouseAdPanel for templates (and the runtime's widgets it uses). Idempotent.
void RegisterHouseAds();

}  // namespace engine

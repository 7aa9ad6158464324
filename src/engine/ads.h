#pragma once
// The advertising service as the game sees it: three formats, each loaded, asked whether
// loaded and shown, with its events. The game's ad logic talks only to this interface, so a
// desktop house-ad panel, a mobile SDK or a scripted fake can stand behind it.
// Application and unit ids are settings handed in by the caller.
#include <string>
#include <vector>

#include "engine/messages.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* AdFormatName(AdFormat format);

// What the service tells about one format. Raised on the frame thread only.
struct AdEvents {
  Notification<> loaded;
  Notification<const std::string&> failedToLoad;  // the service's error text
  Notification<> opening;
  Notification<> closed;
  Notification<> leftApplication;
  Notification<const std::string&, double> rewarded;  // reward type, amount
};

class AdsSdk {
 public:
  AdsSdk() = default;
  virtual ~AdsSdk() = default;
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;

  virtual void Initialize(const std::string& appId) = 0;
  // Loading ends in loaded or failedToLoad for that format.
  virtual void Load(AdFormat format, const std::string& unitId) = 0;
  virtual bool IsLoaded(AdFormat format) const = 0;
  // Full-screen formats use up what was loaded; the banner stays loaded until hidden.
  virtual void Show(AdFormat format) = 0;
  virtual void Hide(AdFormat format) = 0;  // the banner; no effect on the others

  AdEvents& events(AdFormat format) { return events_[static_cast<int>(format)]; }

  // The service in use; without one set, a service that never loads anything. Listeners
  // belong to the service they were added to, so set it before ad logic subscribes.
  static AdsSdk& Current();
  static void SetCurrent(AdsSdk* sdk);

 private:
  AdEvents events_[3];
};

// A service for tests and headless runs. Every call is recorded ("Load Rewarded unit-r");
// loads succeed unless scripted to fail; a shown full-screen ad stays open until the script
// finishes it. Events are raised at once, inside the call that causes them, so a listener
// that loads again (a retry) runs nested in that call. Current() while it lives.
class ScriptedAds final : public AdsSdk {
 public:
  ScriptedAds();
  ~ScriptedAds() override;

  void Initialize(const std::string& appId) override;
  void Load(AdFormat format, const std::string& unitId) override;
  bool IsLoaded(AdFormat format) const override;
  void Show(AdFormat format) override;
  void Hide(AdFormat format) override;

  // The next count loads of that format fail with the error text.
  void FailNextLoads(AdFormat format, int count, std::string error = "No fill");
  void SetReward(std::string type, double amount);
  // Closes the open full-screen ad; a rewarded one that was watched to the end pays its
  // reward first. False when none was open.
  bool FinishShow(AdFormat format, bool rewarded = true);
  // The player tapped through to another application.
  void LeaveApplication(AdFormat format);

  const std::vector<std::string>& calls() const { return calls_; }
  const std::string& appId() const { return appId_; }
  // A full-screen ad that is open, or the banner that is on screen.
  bool showing(AdFormat format) const { return state(format).showing; }

 private:
  struct State {
    bool loaded = false;
    bool showing = false;
    int failuresLeft = 0;
    std::string error;
  };
  State& state(AdFormat format) { return states_[static_cast<int>(format)]; }
  const State& state(AdFormat format) const { return states_[static_cast<int>(format)]; }
  void Record(const char* call, AdFormat format, const std::string& detail = {}) const;

  State states_[3];
  std::string appId_;
  std::string rewardType_ = "reward";
  double rewardAmount_ = 1;
  mutable std::vector<std::string> calls_;
  AdsSdk* previous_;
};

}  // namespace engine

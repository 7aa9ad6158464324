#pragma once
// The rate-the-game prompt: offered now and then when the level list comes up, from level
// 10 on, until the player rates or declines for good ("Rated" = 1 in the store) or puts it
// off for the rest of the run. Rating opens the store page of the running platform.
#include <string>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/world.h"

class ServiceAssistant : public engine::Component {
 public:
  enum class Platform { Android, IPhone, DesktopEditor, Other };
  // The desktop and headless builds are not among the platforms with a store page, so the
  // prompt opens nothing there. A phone port sets its own.
  static inline engine::PerWorld<Platform> runningPlatform{Platform::Other};

  static constexpr const char* kRatedKey = "Rated";
  static constexpr const char* kPromptPage = "RateIt";
  static constexpr const char* kLevelListPage = "LevelList";
  static constexpr int kFirstLevel = 10;
  static constexpr float kOdds = 0.3f;

  // Settings: the store addresses and the ids they carry. A link whose address or id is
  // empty is empty too, and nothing opens.
  std::string applicationId;    // the Android package name
  std::string appStoreId;       // the numeric App Store id
  std::string androidStoreUri;  // the Play store's own scheme, "market://"
  std::string iphoneStoreUri;   // the App Store's own scheme and host
  std::string webStoreUri;      // the Play store's web site, for the desktop editor

  bool rateItShown = false;  // not offered again in this run

  // Page-change listener: starts the prompt routine for that page.
  void LevelMapPopup(const std::string& page);
  // The prompt's three buttons.
  void RateIt();
  void Later();
  void NoThanks();

  std::string GetAppLink() const { return GetAppLink(runningPlatform()); }
  std::string GetAppLink(Platform platform) const;

  void Start() override;

 private:
  engine::Routine RatePrompt(std::string page);
  void HidePrompt();
  void StoreRated();
};

#include "profile/profile_assistant.h"

#include "board/game_utils.h"
#include "board/level.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "profile/item_counter.h"
#include "profile/session_account.h"
#include "profile/user_profile_utils.h"
#include "services/panel.h"
#include "services/ui_assistant.h"

void ProfileAssistant::Awake() {
  main() = this;
  adsShow() = 0;
  InstallSessionAccount();
  UIAssistant::onShowPage().Add(*this, [this](const std::string& page) { TryToSaveProfile(page); });
}

void ProfileAssistant::OnDestroy() {
  if (main() == this) main() = nullptr;
}

void ProfileAssistant::Start() {
  localProfile = UserProfileUtils::ReadProfileFromDevice();
  // Decided now, before any counter's read grants the default boosters.
  if (localProfile->IsEmpty()) StartRoutine(StartFirstLevel());
}

// A new player goes straight into level 1. One frame later, so the board builder has
// hooked itself up and the interface has shown its first page. The map is that page, but the
// player never sees it: a cover like the loading page lies over it until the loading page
// itself is up (or for a few seconds at most, should it never come).
engine::Routine ProfileAssistant::StartFirstLevel() {
  engine::Object* cover = nullptr;
  for (engine::Object* root : engine::Scene::roots())
    if (root->name == kFirstStartCover) cover = root;
  if (cover) cover->SetActive(true);
  co_await engine::NextFrame{};
  auto first = Level::all().find(1);
  if (first != Level::all().end()) {
    LevelProfile::main() = &first->second;
    if (Level::onLevelSelected()) Level::onLevelSelected()();
  }
  for (int frame = 0; cover && frame < kFirstStartCoverFrames; ++frame) {
    const UIAssistant* ui = UIAssistant::main();
    if (!ui || (ui->currentPage != "LevelList" && Panel::uiAnimation() == 0)) break;
    co_await engine::NextFrame{};
  }
  if (cover) cover->SetActive(false);
}

void ProfileAssistant::WriteLocalProfile() {
  if (localProfile) UserProfileUtils::WriteProfileOnDevice(*localProfile);
}

void ProfileAssistant::TryToSaveProfile(const std::string&) { WriteLocalProfile(); }

void ProfileAssistant::SaveNow() {
  if (localProfile)
    UserProfileUtils::WriteProfileOnDevice(*localProfile);
  else
    engine::KeyValueStore::Current().Save();
}

void ProfileAssistant::SaveUserInventory() { StartRoutine(SaveNextFrame()); }

engine::Routine ProfileAssistant::SaveNextFrame() {
  // The profile is read after the wait, so changes made later in the requesting frame are part of
  // the write.
  co_await engine::NextFrame{};
  WriteLocalProfile();
}

void ProfileAssistant::UnlockAllLevels() {
  localProfile = UserProfileUtils::ReadProfileFromDevice();
  localProfile->currentLevel = 9999;
  WriteLocalProfile();
}

void ProfileAssistant::ClearData() {
  localProfile.emplace();
  engine::KeyValueStore::Current().DeleteAll();
  UserProfile& profile = *localProfile;
  for (const char* id : {"finger", "shaker", "spoon"}) profile[id] = UserProfile::defaultBoosterCount;
  WriteLocalProfile();
  ItemCounter::refresh().Invoke();
}

void ProfileAssistant::OnDisconnectionStarted() {
  engine::Log::Debug("Disconnection started");
  GameUtils::waitingStatus() = "Disconnection...";
  if (UIAssistant::main()) UIAssistant::main()->SetPanelVisible("Loading", true);
}

void ProfileAssistant::OnDisconnectionFinished() {
  GameUtils::waitingStatus().clear();
  if (UIAssistant::main()) UIAssistant::main()->SetPanelVisible("Loading", false);
}

#pragma once
// The service that owns the one live profile: reads it on its first frame and writes it
// whenever a page is shown, one frame after any item read or write, and on the commands
// below. Other code reaches it as ProfileAssistant::main()->localProfile.
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/routine.h"
#include "profile/user_profile.h"
#include "engine/world.h"

class ProfileAssistant : public engine::Component {
 public:
  static inline engine::PerWorld<ProfileAssistant*> main{nullptr};
  // Levels won since the last full-screen advertisement; reset when the service is created.
  static inline engine::PerWorld<int> adsShow{0};

  // Absent until the first frame; saves asked for before that are skipped, so nothing is
  // written over the stored profile before it has been read.
  std::optional<UserProfile> localProfile;

  // Writes localProfile now (the page name plays no part). Hooked on every page shown.
  void TryToSaveProfile(const std::string& page);
  // Writes localProfile as it is one frame later. Each request makes its own write.
  void SaveUserInventory();
  // Writes the live profile now, in one transaction with every other change waiting in the
  // store: a grant sets its timer, its record and its items and then calls this once, so a
  // kill or a failed write leaves all of the grant or none of it.
  void SaveNow();

  // Commands for scene controls.
  // Drops unsaved changes: reads the stored profile again, opens every level, writes it.
  void UnlockAllLevels();
  // Empties the whole store (every key of the game), starts a new profile with the three
  // default boosters, writes it and refreshes the item counters.
  void ClearData();
  void OnDisconnectionStarted();
  void OnDisconnectionFinished();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void WriteLocalProfile();
  engine::Routine SaveNextFrame();
  engine::Routine StartFirstLevel();
  static constexpr const char* kFirstStartCover = "FirstStartCover";
  static constexpr int kFirstStartCoverFrames = 180;
};

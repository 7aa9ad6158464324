#pragma once
// A level with stars at 1000 / 2000 / 3000, its session, and a profile when a test asks for
// one, on a headless runtime at 60 frames a second.
#include <gtest/gtest.h>

#include <vector>

#include "board/level_profile.h"
#include "engine/memory_store.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "platform/headless/headless_platform.h"
#include "profile/profile_assistant.h"
#include "session/session_assistant.h"
#include "ui/score_bar.h"
#include "ui/session_display_register.h"

namespace display_test {

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSessionDisplay();
    engine::KeyValueStore::SetCurrent(&store);
    level.firstStarScore = 1000;
    level.secondStarScore = 2000;
    level.thirdStarScore = 3000;
    LevelProfile::main() = &level;
    session = &engine::Scene::Create("SessionAssistant").Add<SessionAssistant>();
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
  }

  // An object whose components get their fields before they are switched on.
  static engine::Object& Inactive(const char* name, engine::Object* parent = nullptr) {
    engine::Object& o = engine::Scene::Create(name, parent);
    o.SetActive(false);
    return o;
  }

  // The live profile, read on the first frame from a store that holds a player past level 1.
  UserProfile& Profile() {
    store.SetInt("Profile_current_level", 5);
    engine::Scene::Create("ProfileAssistant").Add<ProfileAssistant>();
    hp.Step();
    return *ProfileAssistant::main()->localProfile;
  }

  engine::MemoryStore store;
  LevelProfile level;
  SessionAssistant* session = nullptr;
  platform::HeadlessPlatform hp;
};

// Every star the score bars award while it lives.
class StarLog {
 public:
  StarLog() : id_(ScoreBar::onStarGet().Add([this](StarType star) { got.push_back(star); })) {}
  ~StarLog() { ScoreBar::onStarGet().Remove(id_); }
  StarLog(const StarLog&) = delete;
  StarLog& operator=(const StarLog&) = delete;
  std::vector<StarType> got;

 private:
  int id_;
};

}  // namespace display_test

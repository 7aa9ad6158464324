#pragma once
// A board made in code (see board_fixture.h) with what the end of a level talks to: a sound
// service whose effect names play clips of the same name (so the recorder lists effects by
// name), a profile service over a store in memory, and game-time stepping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../board/board_fixture.h"
#include "engine/audio.h"
#include "engine/memory_store.h"
#include "engine/store.h"
#include "engine/time.h"
#include "platform/headless/audio_recorder.h"
#include "profile/profile_assistant.h"
#include "services/audio_assistant.h"
#include "session/session_register.h"

namespace session_test {

class LevelTest : public board_test::BoardTest {
 protected:
  engine::MemoryStore store;
  platform::AudioRecorder recorder;
  ProfileAssistant* profiles = nullptr;

  void SetUp() override {
    RegisterSession();
    BoardTest::SetUp();
    recorder.Clear();
    engine::KeyValueStore::SetCurrent(&store);
    engine::Object& sound = engine::Scene::Create("AudioAssistant");
    sound.SetActive(false);
    sound.Add<engine::AudioSource>();
    sound.Add<engine::AudioSource>();
    auto& audio = sound.Add<AudioAssistant>();
    for (const char* name : {"NoMoreMoves", "TimeWarning", "TargetIsReached", "YouWin", "YouLose", "Shuffle"})
      audio.sounds.push_back({name, {engine::SoundRef{name}}});
    sound.SetActive(true);
    profiles = &engine::Scene::Create("ProfileAssistant").Add<ProfileAssistant>();
  }

  void TearDown() override {
    BoardTest::TearDown();
  }

  UserProfile& Profile() {
    if (!profiles->localProfile) Frames(1);  // read on the service's first frame
    return *profiles->localProfile;
  }
  int Played(const std::string& effect) const {
    auto all = recorder.played();
    return static_cast<int>(std::ranges::count(all, effect));
  }
  // Frames until the game clock has moved on by `seconds`.
  static void Run(double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() + 1e-6 < end) Frames(1);
  }
};

}  // namespace session_test

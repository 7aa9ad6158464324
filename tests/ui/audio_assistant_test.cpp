/*
 * Drives the audio service on a headless platform with fixed frame lengths and checks what reached
 * a recorder. Tests build the service with MakeAudio or from its template, ask for music or
 * effects, and step frames so that fades and repeat windows advance by known amounts. The
 * key-value store is in memory and has to be current before the service is created, since the mute
 * switches are read at that moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine_setup.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/templates.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "platform/headless/audio_recorder.h"
#include "platform/headless/headless_platform.h"
#include "services/audio_assistant.h"
#include "services/audio_content.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

class AudioAssistantTest : public ::testing::Test {
 protected:
  void SetUp() override { KeyValueStore::SetCurrent(&store); }
  void TearDown() override {
    // gtest calls TearDown before the fixture's members are destroyed, so the store, recorder and
    // platform are still alive while the runtime shuts down.
    Runtime::Shutdown();
  }

  // Music on the first source, effects on the second, as the service expects.
  AudioAssistant& MakeAudio() {
    Object& o = Scene::Create("AudioAssistant");
    o.Add<AudioSource>().loop = true;
    o.Add<AudioSource>();
    auto& audio = o.Add<AudioAssistant>();
    // "Game" is listed twice, so a lookup by that name has to choose; the fade test expects the
    // later entry, game_theme.
    audio.tracks = {{"Menu", SoundRef{"menu_theme"}}, {"Game", SoundRef{"old_theme"}}, {"Game", SoundRef{"game_theme"}}};
    audio.sounds = {{"ChipCrush", {SoundRef{"crush_a"}}},
                    {"ChipHit", {SoundRef{"hit_a"}, SoundRef{"hit_b"}}},
                    {"Buy", {}}};
    return audio;
  }

  // The music volume right after the call and after each of the next frames.
  std::vector<float> VolumesOver(AudioAssistant& audio, int frames) {
    // The value before any step comes first, so the result holds frames + 1 entries: four frames
    // give five volumes.
    std::vector<float> seen{audio.music->volume};
    for (int i = 0; i < frames; ++i) {
      hp.Step();
      seen.push_back(audio.music->volume);
    }
    return seen;
  }

  MemoryStore store;
  platform::AudioRecorder recorder;
  platform::HeadlessPlatform hp{0.125f};  // exact in binary, so the fade lands on known frames
};

TEST_F(AudioAssistantTest, CrossFadeFollowsTheFadeTimeFrameByFrame) {
  AudioAssistant& audio = MakeAudio();
  audio.musicVolume = 0.8f;
  hp.Step();

  // Nothing to fade out: straight to the fade-in, full volume in one step at the end.
  audio.PlayMusic("Menu");
  // While fading in, the volume is the elapsed seconds times musicVolume: 0.125 × 0.8 = 0.1, then
  // 0.25 × 0.8 = 0.2. The third frame reaches 0.375 s, past the 0.3 s fade, and jumps to 0.8.
  EXPECT_THAT(VolumesOver(audio, 4), Pointwise(FloatNear(1e-5f), std::vector<float>{0, 0.1f, 0.2f, 0.8f, 0.8f}));
  EXPECT_THAT(recorder.played(), ElementsAre("menu_theme"));

  // Out from 0.3 × full, the new clip on the fourth frame, then in again.
  audio.PlayMusic("Game");
  // The fade-out starts at 0.3 × 0.8 = 0.24 and loses 0.125 × 0.8 = 0.1 a frame: 0.14, 0.04, then
  // 0, where the clip changes and the rise begins.
  std::vector<float> expected{0.24f, 0.14f, 0.04f, 0, 0.1f, 0.2f, 0.8f};
  EXPECT_THAT(VolumesOver(audio, 6), Pointwise(FloatNear(1e-5f), expected));
  EXPECT_THAT(recorder.played(), ElementsAre("menu_theme", "game_theme")) << "the last track of a name wins";
  EXPECT_TRUE(audio.music->isPlaying());
  // Reads the volume the recorder was given for this source, so a fade that only changed the
  // component's field would fail here.
  EXPECT_FLOAT_EQ(recorder.volume(audio.music->sourceId()), 0.8f);
  EXPECT_EQ(audio.currentTrack, "Game");
}

TEST_F(AudioAssistantTest, UnknownTrackFadesOutAndStopsButIsRemembered) {
  AudioAssistant& audio = MakeAudio();
  hp.Step();
  audio.PlayMusic("Menu");
  // The fade-in is complete on the third frame, so four leave the music at full volume.
  hp.Run(4);

  audio.PlayMusic("Nowhere");
  // Three frames are just enough for the fade-out: 0.24, 0.14, 0.04, 0.
  hp.Run(3);
  EXPECT_FALSE(audio.music->isPlaying());
  EXPECT_FALSE(audio.music->clip);
  EXPECT_EQ(audio.currentTrack, "Nowhere");

  audio.PlayMusic("");
  EXPECT_EQ(audio.currentTrack, "Nowhere") << "an empty name leaves the current track alone";
}

TEST_F(AudioAssistantTest, SameEffectPlaysOncePerWindowOfUnscaledTime) {
  platform::HeadlessPlatform fine(0.02f);  // three frames make one 0.05 s window
  Time::SetTimeScale(0);                   // the window runs on real time through a pause
  fine.Step();
  MakeAudio();

  std::vector<int> crushFrames;
  for (int frame = 0; frame < 10; ++frame) {
    size_t before = recorder.plays().size();
    AudioAssistant::Shot("ChipCrush");
    AudioAssistant::Shot("ChipCrush");  // twice in one frame: once
    if (recorder.plays().size() > before) crushFrames.push_back(frame);
    EXPECT_LE(recorder.plays().size(), before + 1);
    // Frame 1 is 0.02 s into the window opened on frame 0, so both ChipCrush calls were dropped
    // and the one new play has to be ChipHit.
    if (frame == 1) {
      AudioAssistant::Shot("ChipHit");  // another effect is not held back
      EXPECT_EQ(recorder.plays().size(), before + 1);
    }
    fine.Step();
  }
  // After a play on frame 0, frames 1 and 2 are only 0.02 s and 0.04 s later; frame 3, at 0.06 s,
  // is the first past the window, and the pattern repeats from there.
  EXPECT_THAT(crushFrames, ElementsAre(0, 3, 6, 9));
}

TEST_F(AudioAssistantTest, ShotDrawsOneClipOfItsGroupOnTheEffectsSource) {
  hp.Step();
  AudioAssistant& audio = MakeAudio();
  Random::Seed(7);
  Log::Capture log;
  std::set<std::string> heard;
  for (int i = 0; i < 40; ++i) {
    AudioAssistant::Shot("ChipHit");
    AudioAssistant::Shot("NoSuchEffect");
    AudioAssistant::Shot("Buy");  // a group without clips
    // A 0.125 s frame outlasts the 0.05 s window, so each of the 40 ChipHit calls is heard and the
    // play count below can be exact.
    hp.Step();
  }
  for (const auto& p : recorder.plays()) {
    heard.insert(p.clip);
    EXPECT_EQ(p.source, 0) << "effects overlap as one-shots";
  }
  EXPECT_EQ(heard, (std::set<std::string>{"hit_a", "hit_b"}));
  EXPECT_EQ(recorder.plays().size(), 40u);
  EXPECT_TRUE(log.lines().empty()) << "unknown effects are silent, not logged";
  EXPECT_EQ(audio.GetSoundByName("NoSuchEffect"), nullptr);
}

TEST_F(AudioAssistantTest, PickingAVariationLeavesTheGamesRandomDrawsAlone) {
  hp.Step();
  MakeAudio();
  Random::Seed(7);
  // The reference is the first draw after seeding with 7. The seed is set again before the shots,
  // so a draw they took from Random would shift the sequence and change the final value.
  const int expected = [] {
    Random::Seed(7);
    return Random::Range(0, 1 << 30);
  }();
  Random::Seed(7);
  for (int i = 0; i < 10; ++i) AudioAssistant::Shot("ChipHit");
  EXPECT_EQ(Random::Range(0, 1 << 30), expected) << "a sound played must not change the board that follows";
}

// One row of the table: what the store holds before the service is created, and the switches it
// should then have.
struct StoredSwitches {
  const char* name;
  std::vector<KeyValueStore::Entry> entries;
  bool muteSound, muteMusic;
};

TEST_F(AudioAssistantTest, SwitchesAreReadFromTheStoreWhenCreated) {
  const StoredSwitches cases[] = {
      {"nothing stored", {}, false, false},
      {"sound muted", {{"MuteSound", 1}, {"MuteMusic", 0}}, true, false},
      {"music muted", {{"MuteMusic", 1}}, false, true},
      {"only 1 mutes", {{"MuteSound", 2}, {"MuteMusic", std::string("1")}}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Load has to replace what the previous row stored: "music muted" has no MuteSound entry and
    // expects sound on, right after a row that stored 1 for it.
    store.Load(c.entries);
    AudioAssistant& audio = MakeAudio();
    EXPECT_EQ(audio.muteSound, c.muteSound);
    EXPECT_EQ(audio.muteMusic, c.muteMusic);
    // Ends this row's service so that the next row creates a new one, which reads the store again.
    Runtime::Shutdown();
  }
  EXPECT_EQ(AudioAssistant::main(), nullptr) << "removal clears the service";
}

// A button the player clicks makes its sound; one pressed from code (a script, the sim's
// decline) keeps quiet, so headless plays hear what they always heard.
TEST_F(AudioAssistantTest, AClickedButtonMakesItsSound) {
  AudioAssistant& audio = MakeAudio();
  audio.sounds.push_back({"UIButton", {SoundRef{"click"}}});
  Object& o = Scene::Create("Close");
  auto& button = o.Add<Button>();
  int presses = 0;
  button.onClick.Add([&] { ++presses; });
  button.OnPointerClick();
  EXPECT_THAT(recorder.played(), ElementsAre("click"));
  // Two frames, 0.25 s, take the click's sound out of its repeat window; otherwise the silence
  // checked below could be the window's doing.
  hp.Run(2);
  recorder.Clear();
  button.Press();
  button.interactable = false;
  button.OnPointerClick();
  // One from the first click and one from Press; the click on the button that is not interactable
  // adds none.
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(recorder.played().empty());
}

TEST_F(AudioAssistantTest, MuteButtonTogglesAndStoresBothSwitches) {
  store.Set("MuteSound", 1);
  AudioAssistant& audio = MakeAudio();
  AudioAssistant::Shot("ChipCrush");
  EXPECT_TRUE(recorder.plays().empty());

  audio.MuteButton(0);
  // The default of -1 tells a key that was never stored from a stored 0. MuteMusic was absent
  // until now, so its 0 shows that toggling one switch writes both.
  EXPECT_EQ(store.GetInt("MuteSound", -1), 0);
  EXPECT_EQ(store.GetInt("MuteMusic", -1), 0);
  // No frame has passed since the muted shot above, so this one is heard only if a muted shot does
  // not open the repeat window.
  AudioAssistant::Shot("ChipCrush");
  EXPECT_THAT(recorder.played(), ElementsAre("crush_a"));

  hp.Step();
  audio.PlayMusic("Menu");
  hp.Run(4);
  recorder.Clear();

  audio.MuteButton(1);  // music off: fades out over 0.3 s and stops
  EXPECT_EQ(store.GetInt("MuteMusic", -1), 1);
  EXPECT_EQ(store.GetInt("MuteSound", -1), 0);
  // Two frames bring the volume from 0.24 to 0.04, still playing; the third reaches 0 and stops
  // the source.
  hp.Run(2);
  EXPECT_TRUE(audio.music->isPlaying());
  hp.Step();
  EXPECT_FALSE(audio.music->isPlaying());
  EXPECT_EQ(audio.currentTrack, "Menu");

  audio.MuteButton(1);  // on again: the current track fades back in
  EXPECT_EQ(store.GetInt("MuteMusic", -1), 0);
  hp.Run(3);
  // The recorder was cleared while the music played, so this single entry is the restart after
  // unmuting.
  EXPECT_THAT(recorder.played(), ElementsAre("menu_theme"));
  EXPECT_FLOAT_EQ(audio.music->volume, audio.musicVolume);
}

TEST_F(AudioAssistantTest, AuthoredServiceCarriesEveryEffectTheGameAsksFor) {
  // Both registrations come before Instantiate, which finds the template by name.
  RegisterRuntime();
  RegisterAudioContent();
  Result<Object*> made = Templates::Instantiate("AudioAssistant");
  ASSERT_TRUE(made.ok()) << made.error();
  AudioAssistant* audio = (*made)->Get<AudioAssistant>();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(AudioAssistant::main(), audio);
  EXPECT_TRUE(audio->music->loop);
  EXPECT_NE(audio->music.get(), audio->sfx.get());
  // EXPECT rather than ASSERT lets the loop go on, so one run reports each missing name.
  for (const char* name :
       {"BlockCrush", "BlockHit", "BombCrush", "Buy", "ChipCrush", "ChipHit", "ColorBombCrush", "CreateBomb",
        "CreateColorBomb", "CreateCrossBomb", "CrossBombCrush", "JellyCrush", "JellyHit", "LadybirdCreate",
        "LadybirdCrush", "MagicFinger", "NoMoreMoves", "RainbowHeartCreate", "RainbowHeartCrush", "Shuffle",
        "StoneCrush", "SugarCreate", "SugarCrush", "SwapFailed", "SwapSuccess", "TargetIsReached", "TimeWarning",
        "UIButton", "WeedCreate", "WeedCrush", "YouLose", "YouWin", "Combo1", "Combo6", "StarPop1", "StarPop3",
        "Confetti", "Rumble", "BoosterReady", "CardShow"})
    EXPECT_NE(audio->GetSoundByName(name), nullptr) << name;
}

}  // namespace

/*
 * Drives audio sources through a headless platform and checks what reaches a recording backend:
 * which clips were played, at what volume, and which sources still sound. A typical test makes a
 * source in the scene, calls it, steps the platform by whole frames and then asks both the source
 * and the recorder. The steps matter because volume and mute changes are checked after a frame,
 * and clip lengths run out in frame time. Recorder and platform belong to the fixture, while scene
 * objects last until they are destroyed or the runtime is shut down after the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "platform/headless/audio_recorder.h"
#include "platform/headless/headless_platform.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Fades its source from silent to full over ten frames, one step per frame, as a routine.
struct Fader : Component {
  // Must be set before FadeIn is started, since the routine writes through it at once.
  Ref<AudioSource> source;
  // The volumes as written, kept to compare with what the recorder reports.
  std::vector<float> set;
  Routine FadeIn() {
    for (int i = 1; i <= 10; ++i) {
      // Computed from i, not summed, so rounding does not build up and the tenth step gives
      // exactly 1.
      source->volume = 0.1f * static_cast<float>(i);
      set.push_back(source->volume);
      // Also waits after the tenth step, so the routine ends one frame after reaching full volume.
      co_await NextFrame{};
    }
  }
};

class AudioTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the recorder and platform still exist
  // during shutdown.
  void TearDown() override { Runtime::Shutdown(); }

  // The object name "speaker" shows up in the log text that the disabled-source test looks for.
  // The reference is usable only while that object exists.
  AudioSource& MakeSource(const std::string& clip, bool loop = false) {
    auto& source = Scene::Create("speaker").Add<AudioSource>();
    source.clip = SoundRef{clip};
    source.loop = loop;
    return source;
  }

  // Declared before the platform, so it is built first and destroyed last.
  platform::AudioRecorder recorder;
  platform::HeadlessPlatform hp;
};

TEST_F(AudioTest, RecorderListsPlaysAndOneShotsInOrderWithVolumes) {
  AudioSource& music = MakeSource("Theme", true);
  music.volume = 0.5f;
  AudioSource& sfx = MakeSource("");
  sfx.volume = 0.8f;

  music.Play();
  sfx.PlayOneShot(SoundRef{"ChipHit"}, 0.5f);
  hp.Step();
  sfx.PlayOneShot(AudioClip{"ChipCrush"});
  sfx.PlayOneShot(SoundRef{"ChipHit"}, 4.0f);  // loudness stops at full

  EXPECT_THAT(recorder.played(), ElementsAre("Theme", "ChipHit", "ChipCrush", "ChipHit"));
  const auto& plays = recorder.plays();
  EXPECT_EQ(plays[0].source, music.sourceId());
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
  // One-shots are listed under source 0, not under the id of the source that fired them.
  EXPECT_EQ(plays[1].source, 0);
  // Source volume times the one-shot's own scale: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
  EXPECT_FLOAT_EQ(plays[2].volume, 0.8f);
  // 0.8 * 4 = 3.2, which is cut to 1.
  EXPECT_FLOAT_EQ(plays[3].volume, 1.0f);

  recorder.Clear();
  EXPECT_TRUE(recorder.played().empty());
  EXPECT_TRUE(music.isPlaying()) << "clearing the list does not stop anything";
}

TEST_F(AudioTest, VolumeSetInARoutineReachesTheBackendInTheSameFrame) {
  AudioSource& music = MakeSource("Theme", true);
  music.volume = 0;
  music.Play();
  auto& fader = Scene::Create("fader").Add<Fader>();
  fader.source = &music;
  // Runs the routine up to its first wait, so the volume is already 0.1 before any frame.
  fader.StartRoutine(fader.FadeIn());

  // Entry 0 is read before any step, which makes heard[i] the volume after step i.
  std::vector<float> heard{recorder.volume(music.sourceId())};
  // Nine steps bring the volumes 0.2 to 1.0; the tenth lets the routine finish and must leave the
  // volume at full.
  for (int i = 0; i < 10; ++i) {
    hp.Step();
    heard.push_back(recorder.volume(music.sourceId()));
  }
  // The routine's first step ran when it was started, before the first frame.
  ASSERT_EQ(fader.set.size(), 10u);
  // Starts at 1 because set[0] was written before the first frame. In frame 1 the routine sets
  // 0.2, and heard[1] must already show it, not a frame later.
  for (size_t i = 1; i < fader.set.size(); ++i) EXPECT_FLOAT_EQ(heard[i], fader.set[i]) << "frame " << i;
  EXPECT_FLOAT_EQ(heard.back(), 1.0f);
  EXPECT_THAT(recorder.played(), ElementsAre("Theme")) << "a volume change is not a new play";
}

TEST_F(AudioTest, MuteSilencesWithoutStopping) {
  AudioSource& music = MakeSource("Theme", true);
  music.volume = 0.6f;
  music.Play();
  music.mute = true;
  hp.Step();
  EXPECT_FLOAT_EQ(recorder.volume(music.sourceId()), 0.0f);
  EXPECT_TRUE(music.isPlaying());

  // Dropped at the call itself: the list is checked with no step in between.
  music.PlayOneShot(SoundRef{"Buy"});
  EXPECT_THAT(recorder.played(), ElementsAre("Theme")) << "a muted source plays no one-shot";

  music.mute = false;
  hp.Step();
  // Muting leaves the volume field alone, so unmuting brings back 0.6.
  EXPECT_FLOAT_EQ(recorder.volume(music.sourceId()), 0.6f);
}

TEST_F(AudioTest, LoopingSourcePlaysUntilStopped) {
  AudioSource& music = MakeSource("Theme", true);
  music.Play();
  // No length is set for this clip, so without looping it would end after one frame.
  hp.Run(600);
  EXPECT_TRUE(music.isPlaying());
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_FALSE(recorder.IsPlaying(music.sourceId()));
}

TEST_F(AudioTest, ClipPlaysForItsLengthOrOneFrameWhenUnknown) {
  recorder.SetClipLength("YouWin", 0.5f);
  AudioSource& jingle = MakeSource("YouWin");
  AudioSource& blip = MakeSource("UIButton");
  jingle.Play();
  blip.Play();
  EXPECT_TRUE(blip.isPlaying());
  hp.Step();
  EXPECT_FALSE(blip.isPlaying());
  hp.Run(28);  // 29 frames of 1/60 s
  EXPECT_TRUE(jingle.isPlaying());
  // 31 frames in all. Half a second is 30 frames, and that exact boundary is left unchecked.
  hp.Run(2);
  EXPECT_FALSE(jingle.isPlaying());
}

TEST_F(AudioTest, PauseHoldsTheClipAndUnPauseGoesOn) {
  recorder.SetClipLength("Theme", 1.0f);
  AudioSource& music = MakeSource("Theme");
  music.Play();
  hp.Run(30);
  music.Pause();
  EXPECT_FALSE(music.isPlaying());
  hp.Run(120);  // paused time does not count
  music.UnPause();
  EXPECT_TRUE(music.isPlaying());
  // 30 + 25 = 55 of the clip's 60 frames. Had the 120 paused frames counted, it would be over by
  // now.
  hp.Run(25);
  EXPECT_TRUE(music.isPlaying());
  hp.Run(10);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_THAT(recorder.played(), ElementsAre("Theme")) << "resuming is not a new play";
}

TEST_F(AudioTest, RemovingOrDeactivatingTheObjectStopsItsSound) {
  AudioSource& kept = MakeSource("Theme", true);
  AudioSource& removed = MakeSource("Ambience", true);
  // Ids are copied first because the removed source must not be touched once its object is gone.
  int keptId = kept.sourceId(), removedId = removed.sourceId();
  kept.Play();
  removed.Play();

  Scene::Destroy(removed.object());
  // Removal is checked after a frame, whereas deactivation below must silence the source at once.
  hp.Step();
  EXPECT_FALSE(recorder.IsPlaying(removedId));

  kept.object().SetActive(false);
  EXPECT_FALSE(recorder.IsPlaying(keptId));
  EXPECT_FALSE(kept.isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheSourceIsEnabled) {
  Object& obj = Scene::Create("intro");
  // Inactive while the source is added and filled in, so that activation finds the clip and
  // playOnAwake already set.
  obj.SetActive(false);
  auto& source = obj.Add<AudioSource>();
  source.clip = SoundRef{"Intro"};
  source.loop = true;
  source.playOnAwake = true;
  EXPECT_TRUE(recorder.played().empty());
  obj.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_THAT(recorder.played(), ElementsAre("Intro"));
}

TEST_F(AudioTest, DisabledSourceRefusesToPlayAndSaysSo) {
  AudioSource& source = MakeSource("Theme", true);
  source.SetEnabled(false);
  Log::Capture log;
  source.Play();
  source.PlayOneShot(SoundRef{"Buy"});
  EXPECT_TRUE(recorder.played().empty());
  EXPECT_TRUE(log.Contains("AudioSource on speaker: Play ignored"));
}

TEST_F(AudioTest, WithoutABackendNothingPlays) {
  // Set hands back the backend it replaces, which is kept so it can be reinstalled below.
  AudioBackend* mine = AudioBackend::Set(nullptr);
  AudioSource& music = MakeSource("Theme", true);
  music.Play();
  EXPECT_FALSE(music.isPlaying());
  AudioBackend::Set(mine);
  // A play made without a backend is lost, not delivered once one is back.
  EXPECT_TRUE(recorder.played().empty());
}

TEST_F(AudioTest, RegisteredFieldsSetTheSource) {
  RegisterAudio();
  // Registering twice must be accepted and leave the type findable.
  RegisterAudio();
  const ComponentType* type = ComponentType::Find("AudioSource");
  ASSERT_NE(type, nullptr);
  struct Case {
    const char* field;
    nlohmann::json value;
  };
  const Case cases[] = {{"volume", 0.25}, {"loop", true}, {"mute", true}, {"playOnAwake", true}};
  AudioSource& source = MakeSource("Theme");
  // Takes the same path for each field: find it by name, read the JSON into a typed value, then
  // apply that to the component.
  for (const auto& c : cases) {
    const FieldInfo* field = type->fields().Find(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    FieldReader reader("speaker.json", nullptr);
    auto value = field->Read(c.value, reader);
    ASSERT_NE(value, nullptr) << reader.error();
    value->Apply(static_cast<Component*>(&source), InstanceLinks(nullptr));
  }
  EXPECT_FLOAT_EQ(source.volume, 0.25f);
  EXPECT_TRUE(source.loop);
  EXPECT_TRUE(source.mute);
  EXPECT_TRUE(source.playOnAwake);
  EXPECT_NE(type->fields().Find("clip"), nullptr);
}

}  // namespace

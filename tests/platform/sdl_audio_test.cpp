/*
 * Runs the SDL audio backend against real playback and checks what IsPlaying reports for sources
 * that are started, stopped, paused or looped. Sources are addressed by ids the caller picks,
 * while one-shots have none. A missing clip or device must lead to silence and a single log line.
 */
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log.h"
#include "engine/resources.h"

namespace {

// SDL's dummy driver mixes in real time without a sound card.
class SdlAudioTest : public ::testing::Test {
 protected:
  // The driver is chosen through the environment, so the variable must be set before Open.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Resources::SetRoot(CHIPFALL_TEST_DATA);
    audio = platform::SdlAudio::Open();
    ASSERT_NE(audio, nullptr);
  }
  // Waits up to a few seconds for a sound to end (the dummy driver runs at wall-clock pace).
  bool EndsSoon(int id) {
    // At most 300 waits of 10 ms, about three seconds, so a sound that never ends fails the test
    // instead of hanging it.
    for (int i = 0; i < 300 && audio->IsPlaying(id); ++i) SDL_Delay(10);
    return !audio->IsPlaying(id);
  }
  std::unique_ptr<platform::SdlAudio> audio;
};

TEST_F(SdlAudioTest, InstallsItselfWhileItLives) {
  engine::AudioBackend* mine = audio.get();
  EXPECT_EQ(&engine::AudioBackend::Get(), mine);
  // Destroying the object takes it out as the current backend.
  audio.reset();
  EXPECT_NE(&engine::AudioBackend::Get(), mine);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  audio = platform::SdlAudio::Open();  // and opens again after closing
  ASSERT_NE(audio, nullptr);
}

TEST_F(SdlAudioTest, SourcesPlayStopAndEnd) {
  audio->PlaySource(1, "blip", 0.5f, false);
  EXPECT_TRUE(audio->IsPlaying(1));
  audio->StopSource(1);
  EXPECT_FALSE(audio->IsPlaying(1));

  audio->PlaySource(2, "blip", 1, false);
  EXPECT_TRUE(EndsSoon(2));
}

TEST_F(SdlAudioTest, ALoopPlaysOnPausesAndResumes) {
  audio->PlaySource(3, "blip", 1, true);
  SDL_Delay(400);  // longer than the clip
  EXPECT_TRUE(audio->IsPlaying(3));
  audio->PauseSource(3);
  EXPECT_FALSE(audio->IsPlaying(3));
  // Resuming passes the clip, volume and loop flag again, not just the id.
  audio->ResumeSource(3, "blip", 1, true);
  EXPECT_TRUE(audio->IsPlaying(3));
}

TEST_F(SdlAudioTest, OneShotsDoNotTakeASourcesChannel) {
  audio->PlaySource(4, "blip", 1, true);
  // The loop must keep its channel even when the one-shots outnumber those available at first, and
  // its id must still stop it afterwards.
  for (int i = 0; i < 40; ++i) audio->PlayOneShot("blip", 1);  // more than the first channels
  EXPECT_TRUE(audio->IsPlaying(4));
  audio->StopSource(4);
  EXPECT_FALSE(audio->IsPlaying(4));
}

TEST_F(SdlAudioTest, AMissingSoundIsLoggedOnceAndNotPlayed) {
  engine::Log::Capture cap;
  audio->PlaySource(5, "nope", 1, false);
  // Both calls ask for the same missing clip, so the single line shows that the two ways of
  // playing share one record of failures.
  audio->PlayOneShot("nope", 1);
  EXPECT_FALSE(audio->IsPlaying(5));
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_TRUE(cap.Contains("'nope'"));
}

// Uses no fixture, because the fixture's SetUp insists on a device that opens.
TEST(SdlAudioWithoutDevice, GoesSilentWithOneLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::Log::Capture cap;
  EXPECT_EQ(platform::SdlAudio::Open(), nullptr);
  EXPECT_EQ(cap.lines().size(), 1u);
  EXPECT_TRUE(cap.Contains("playing silently"));
  // The environment belongs to the whole process, so the working driver is put back for later
  // tests.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace

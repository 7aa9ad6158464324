/*
 * Runs the SDL audio backend on real clips and files, without needing a sound card. The fixture
 * opens a backend for each of its tests, which then start sources by id and ask whether they are
 * playing, streaming or held in memory. Playback advances in real time, so tests that need a clip
 * to end must wait for it. Bad files and a device that cannot be opened must each leave one log
 * line and no sound.
 */
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "support/temp_folder.h"

namespace {

// SDL's dummy driver mixes in real time without a sound card.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the driver name from the environment when audio is initialised, so it must be set
    // before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Resources::SetRoot(CHIPFALL_TEST_DATA);
    audio = platform::SdlAudio::Open();
    ASSERT_NE(audio, nullptr);
  }
  // Waits up to a few seconds for a sound to end (the dummy driver runs at wall-clock pace).
  bool EndsSoon(int id) {
    // Polls at most 300 times, 10 ms apart, so about 3 seconds; it leaves early once the sound
    // ends, and the query after the loop decides the result.
    for (int i = 0; i < 300 && audio->IsPlaying(id); ++i) SDL_Delay(10);
    return !audio->IsPlaying(id);
  }
  std::unique_ptr<platform::SdlAudio> audio;
};

TEST_F(SdlAudioTest, InstallsItselfWhileItLives) {
  engine::AudioBackend* mine = audio.get();
  EXPECT_EQ(&engine::AudioBackend::Get(), mine);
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
  audio->ResumeSource(3, "blip", 1, true);
  EXPECT_TRUE(audio->IsPlaying(3));
}

TEST_F(SdlAudioTest, OneShotsDoNotTakeASourcesChannel) {
  audio->PlaySource(4, "blip", 1, true);
  // The loop on source 4 starts first, so a one-shot that took over its channel would show up as
  // source 4 no longer playing.
  for (int i = 0; i < 40; ++i) audio->PlayOneShot("blip", 1);  // more than the first channels
  EXPECT_TRUE(audio->IsPlaying(4));
  audio->StopSource(4);
  EXPECT_FALSE(audio->IsPlaying(4));
}

TEST_F(SdlAudioTest, AMissingSoundIsLoggedOnceAndNotPlayed) {
  engine::Log::Capture cap;
  audio->PlaySource(5, "nope", 1, false);
  audio->PlayOneShot("nope", 1);
  EXPECT_FALSE(audio->IsPlaying(5));
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_TRUE(cap.Contains("'nope'"));
}

// A 16-bit WAV of `bytes` bytes of samples, a quiet square wave.
void WriteWav(const std::filesystem::path& path, uint32_t bytes, uint32_t rate = 22050, uint16_t channels = 1) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, plus the samples.
  u32(36 + bytes);
  out << "WAVEfmt ";
  // In order: format chunk length, 1 for PCM, channels, sample rate, bytes per second, bytes per
  // frame and bits per sample. Mono at 22050 gives 44100 bytes per second and 2 per frame.
  u32(16), u16(1), u16(channels), u32(rate), u32(rate * channels * 2), u16(channels * 2), u16(16);
  out << "data";
  u32(bytes);
  // The sign flips every 50 samples, so one wave takes 100 samples, about 220 Hz in mono at 22050.
  for (uint32_t i = 0; i < bytes / 2; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 800 : -800));
}

// Music-length clips stream from their files, any number at once, each source keeping its own
// sound; only the short clips are held in memory.
TEST_F(SdlAudioTest, LongClipsStreamWithoutBeingHeldInMemory) {
  const test_support::TempFolder root;
  std::filesystem::create_directories(root / "sounds");
  WriteWav(root / "sounds" / "theme.wav", platform::SdlAudio::kStreamFromBytes);
  WriteWav(root / "sounds" / "other.wav", platform::SdlAudio::kStreamFromBytes + 2);
  // As many bytes as theme, so it streams too, but at 96000 x 2 channels x 2 bytes it uses 384000
  // bytes a second instead of 44100 and ends within the wait of EndsSoon.
  WriteWav(root / "sounds" / "short.wav", platform::SdlAudio::kStreamFromBytes, 96000, 2);  // 1.4 s
  // The new root replaces the test data folder, so blip has to be copied into it to be found.
  std::filesystem::copy_file(std::string(CHIPFALL_TEST_DATA) + "/sounds/blip.wav", root / "sounds" / "blip.wav",
                             std::filesystem::copy_options::overwrite_existing);
  engine::Resources::SetRoot(root.path().string());

  audio->PlaySource(6, "blip", 1, true);
  EXPECT_FALSE(audio->IsStreaming(6));
  // Measured with blip already loaded, so any growth after this comes from starting the two long
  // clips.
  const size_t shortClips = audio->heldBytes();
  audio->PlaySource(7, "theme", 0.5f, true);
  audio->PlaySource(8, "other", 1, true);
  EXPECT_TRUE(audio->IsStreaming(7));
  EXPECT_TRUE(audio->IsStreaming(8));
  EXPECT_LT(audio->heldBytes(), shortClips + platform::SdlAudio::kStreamFromBytes / 8);

  audio->PauseSource(7);
  EXPECT_FALSE(audio->IsPlaying(7));
  EXPECT_TRUE(audio->IsPlaying(8));
  audio->ResumeSource(7, "theme", 1, true);
  EXPECT_TRUE(audio->IsPlaying(7));
  audio->StopSource(7);
  EXPECT_FALSE(audio->IsPlaying(7));
  EXPECT_TRUE(audio->IsPlaying(8));
  EXPECT_TRUE(audio->IsPlaying(6));

  // Played once, a stream ends with its file.
  audio->PlaySource(7, "short", 1, false);
  EXPECT_TRUE(audio->IsStreaming(7));
  EXPECT_TRUE(EndsSoon(7));
  EXPECT_TRUE(audio->IsPlaying(8));
  // Source 8 is still streaming from a file under root. As a fixture member, audio would outlive
  // that local folder, so it is closed first.
  audio.reset();
}

TEST_F(SdlAudioTest, ALongFileThatIsNoWavIsLoggedOnceAndNotPlayed) {
  const test_support::TempFolder root;
  std::filesystem::create_directories(root / "sounds");
  // Long enough to take the streaming path, but with no RIFF header to read.
  std::ofstream(root / "sounds" / "noise.wav", std::ios::binary) << std::string(platform::SdlAudio::kStreamFromBytes, 'x');
  engine::Resources::SetRoot(root.path().string());
  engine::Log::Capture cap;
  audio->PlaySource(9, "noise", 1, true);
  audio->PlaySource(9, "noise", 1, true);
  EXPECT_FALSE(audio->IsPlaying(9));
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_TRUE(cap.Contains("'noise'"));
}

TEST(SdlAudioWithoutDevice, GoesSilentWithOneLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::Log::Capture cap;
  EXPECT_EQ(platform::SdlAudio::Open(), nullptr);
  EXPECT_EQ(cap.lines().size(), 1u);
  EXPECT_TRUE(cap.Contains("playing silently"));
  // The environment belongs to the whole process, so the working driver name is put back for
  // whatever runs next.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace

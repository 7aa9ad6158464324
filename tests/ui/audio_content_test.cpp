// The shipped sounds: every effect group the game plays names real clips, and every clip
// and track is a clean 16-bit mono WAV the mixer can load: audible, below full scale, no
// DC, silent at both ends (no click), music that loops without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/memory_store.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/store.h"
#include "game/gameplay_setup.h"
#include "services/audio_assistant.h"
#include "services/ui_assistant.h"

using namespace engine;

namespace {

// The effect names the game's code and animation events ask for.
const char* const kPlayed[] = {
    "BlockCrush",      "BlockHit",     "BombCrush",   "Buy",           "ChipCrush",         "ChipHit",
    "ColorBombCrush",  "CreateBomb",   "CreateColorBomb", "CreateCrossBomb", "CrossBombCrush", "JellyCrush",
    "JellyHit",       "LadybirdCreate", "LadybirdCrush", "MagicFinger", "NoMoreMoves",     "RainbowHeartCreate",
    "RainbowHeartCrush", "Shuffle",    "StoneCrush",  "SugarCreate",   "SugarCrush",        "SwapFailed",
    "SwapSuccess",     "TargetIsReached", "TimeWarning", "UIButton",  "WeedCreate",        "WeedCrush",
    "YouLose",         "YouWin",
    // What only shows: combo words rising along a chain, the result page, big blasts, the welcome.
    "Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6", "StarPop1", "StarPop2", "StarPop3", "Confetti",
    "Rumble", "BoosterReady", "CardShow"};

// Samples are filled only once a data chunk is accepted, so a rejected file has an error and no
// samples. A data chunk too short for one sample leaves both empty, which is why callers test
// samples rather than error.
struct Wav {
  std::string error;  // empty when the file reads as the mixer needs it
  int rate = 0;
  std::vector<float> samples;  // -1..1
  // With one channel, samples divided by rate is the length: 22050 samples at 22050 Hz last 1 s. A
  // file without a rate counts as 0 s instead of dividing by zero.
  float seconds() const { return rate ? static_cast<float>(samples.size()) / static_cast<float>(rate) : 0; }
};

// Reads up to four bytes as a little-endian number, starting from the last and shifting it up. The
// bytes 0x22 0x56 give 0x56, then 0x5622, which is 22050.
uint32_t Le(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// RIFF/WAVE with a PCM fmt chunk before its data chunk; other chunks are skipped.
Wav ReadWav(const std::string& path) {
  Wav wav;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened yields no bytes and ends here as well. The length test stands
  // first, so the comparisons never read past a short buffer.
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    wav.error = "not RIFF/WAVE";
    return wav;
  }
  bool fmt = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const unsigned char* chunk = b.data() + at;
    size_t size = Le(chunk + 4, 4);
    // Checked before the chunk's body is touched; the reads below depend on it to stay inside the
    // buffer.
    if (at + 8 + size > b.size()) {
      wav.error = "chunk runs past the end";
      return wav;
    }
    // Sixteen bytes of body cover the furthest field read, the bit depth at offsets 22 and 23 from
    // the chunk's start. A shorter fmt chunk is skipped like an unknown one, and the data chunk
    // then reports "data before fmt".
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      if (Le(chunk + 8, 2) != 1 || Le(chunk + 10, 2) != 1 || Le(chunk + 22, 2) != 16) {
        wav.error = "not 16-bit mono PCM";
        return wav;
      }
      wav.rate = static_cast<int>(Le(chunk + 12, 4));
      fmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!fmt) {
        wav.error = "data before fmt";
        return wav;
      }
      // The cast to int16_t restores the sign: 0x8000 becomes -32768 and so -1.0, 0x7FFF just
      // under 1. A lone last byte is left out.
      for (size_t i = 0; i + 1 < size; i += 2)
        wav.samples.push_back(static_cast<float>(static_cast<int16_t>(Le(chunk + 8 + i, 2))) / 32768.0f);
      return wav;
    }
    // Chunks start on even offsets, so an odd size is followed by one padding byte: size 5 moves
    // on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  wav.error = "no data chunk";
  return wav;
}

struct Level {
  float peak = 0;
  float mean = 0;
};

// Peak is the largest distance from zero on either side; the mean shows a constant offset. The sum
// is kept in double because a long track adds up hundreds of thousands of small floats. No samples
// give zeros.
Level Measure(const std::vector<float>& s) {
  Level l;
  double sum = 0;
  for (float v : s) {
    l.peak = std::max(l.peak, std::fabs(v));
    sum += v;
  }
  l.mean = s.empty() ? 0 : static_cast<float>(sum / static_cast<double>(s.size()));
  return l;
}

// Checks shared by effects and music; returns the file for the caller's own checks.
Wav ExpectClean(const std::string& name) {
  // The checks here are non-fatal, so one run reports the faults of many clips. A missing file
  // returns an empty Wav, and callers skip their own checks when there are no samples.
  std::string path = Resources::SoundPath(name);
  EXPECT_FALSE(path.empty()) << name << ": no file under content/sounds";
  if (path.empty()) return {};
  Wav wav = ReadWav(path);
  EXPECT_EQ(wav.error, "") << path;
  EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100) << path << ": " << wav.rate << " Hz";
  // Files that ReadWav turned down arrive here too. Going on would only add a misleading "next to
  // silent" failure for a peak of 0.
  if (wav.samples.empty()) {
    ADD_FAILURE() << path << ": no samples";
    return wav;
  }
  Level l = Measure(wav.samples);
  EXPECT_LE(l.peak, 0.9f) << path << ": too close to clipping";
  EXPECT_GE(l.peak, 0.2f) << path << ": next to silent";
  EXPECT_LE(std::fabs(l.mean), 0.005f) << path << ": DC offset";
  return wav;
}

class AudioContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplay();
    KeyValueStore::SetCurrent(&store);
    Object* root = Resources::Instantiate("AudioAssistant");
    ASSERT_NE(root, nullptr);
    audio = root->Get<AudioAssistant>();
    ASSERT_NE(audio, nullptr);
  }
  void TearDown() override {
    Runtime::Shutdown();
  }
  MemoryStore store;
  AudioAssistant* audio = nullptr;
};

TEST_F(AudioContentTest, EveryEffectTheGamePlaysHasClips) {
  // Two directions: a name the game plays must have a group, and then no group may be empty,
  // including groups that kPlayed does not mention.
  for (const char* name : kPlayed) {
    const AudioAssistant::Sound* group = audio->GetSoundByName(name);
    ASSERT_NE(group, nullptr) << name;
  }
  for (const AudioAssistant::Sound& group : audio->sounds)
    EXPECT_FALSE(group.clips.empty()) << group.name << ": no clips; give it sounds in tools/assets/effects.py";
}

TEST_F(AudioContentTest, EveryEffectClipIsAShortCleanSound) {
  for (const AudioAssistant::Sound& group : audio->sounds) {
    // Whole waveforms are the set's elements, so two files with equal samples collapse into one
    // and the count falls short of the clips. A clip skipped for having no samples makes it fall
    // short as well.
    std::set<std::vector<float>> variations;
    for (const SoundRef& clip : group.clips) {
      Wav wav = ExpectClean(clip.name);
      if (wav.samples.empty()) continue;
      EXPECT_GE(wav.seconds(), 0.05f) << clip.name;
      EXPECT_LE(wav.seconds(), 1.2f) << clip.name;
      // A click is a jump from or to silence at either end.
      EXPECT_LE(std::fabs(wav.samples.front()), 0.01f) << clip.name << ": starts with a click";
      EXPECT_LE(std::fabs(wav.samples.back()), 0.01f) << clip.name << ": ends with a click";
      variations.insert(wav.samples);
    }
    EXPECT_EQ(variations.size(), group.clips.size()) << group.name << ": two variations are the same sound";
  }
}

TEST_F(AudioContentTest, MusicTracksLoopWithoutASeam) {
  // Without this an empty track list would pass, as the loop would check nothing.
  ASSERT_FALSE(audio->tracks.empty());
  for (const AudioAssistant::MusicTrack& track : audio->tracks) {
    // The file comes from the inner track's name; track.name is the name pages ask for and is used
    // in the messages.
    Wav wav = ExpectClean(track.track.name);
    if (wav.samples.empty()) continue;
    EXPECT_GE(wav.seconds(), 20.0f) << track.name;
    EXPECT_LE(wav.seconds(), 40.0f) << track.name;
    // Looping plays the last sample next to the first: that step must be an ordinary one.
    EXPECT_LE(std::fabs(wav.samples.back() - wav.samples.front()), 0.02f) << track.name;
  }
}

TEST_F(AudioContentTest, PagesAskOnlyForTracksThatExistAndEveryTrackIsAsked) {
  Object* ui = Resources::Instantiate("UI");
  ASSERT_NE(ui, nullptr);
  std::set<std::string> asked;
  // "-" is not a track name, so such a page adds nothing to the request set.
  for (const UIAssistant::Page& page : ui->Get<UIAssistant>()->pages)
    if (page.soundtrack != "-") asked.insert(page.soundtrack);
  std::set<std::string> tracks;
  for (const AudioAssistant::MusicTrack& track : audio->tracks) tracks.insert(track.name);
  // Equality catches both a page asking for an absent track and a track no page asks for. Tracks
  // sharing a name count once.
  EXPECT_EQ(asked, tracks);
}

// Needs no fixture, as it just adds up file sizes on disk. The limit 6u << 20 is 6291456 bytes,
// compared with the sum over subfolders too.
TEST(AudioContentSize, AllSoundsStaySmall) {
  uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(CHIPFALL_CONTENT_DIR) + "/sounds"))
    if (entry.is_regular_file()) bytes += entry.file_size();
  EXPECT_LE(bytes, 6u << 20) << "content/sounds holds " << bytes << " bytes";
}

}  // namespace

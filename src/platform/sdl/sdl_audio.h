#pragma once
// The window build's sound: AudioBackend mixing on SDL's own audio device. Our clips are WAV,
// which SDL reads by itself, so no decoder library is loaded. Short clips load once by sound
// name, converted to the device's format; a long clip (a music loop) streams from its file as
// it plays instead, however many play at once. Without a sound device the game plays on
// silently.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace platform {

class WavStream;

class SdlAudio : public engine::AudioBackend {
 public:
  // Clips from this size of file up stream.
  static constexpr std::uintmax_t kStreamFromBytes = 512 * 1024;
  // Sounds at once; a one-shot beyond them is not played.
  static constexpr size_t kMaxVoices = 128;

  // Opens the device and installs itself as the backend; null (after one logged line) when
  // there is no device.
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlaySource(int id, const std::string& clipName, float volume, bool loop) override;
  void StopSource(int id) override;
  void SetVolume(int id, float volume) override;
  void PlayOneShot(const std::string& clipName, float volume) override;
  bool IsPlaying(int id) const override;
  void PauseSource(int id) override;
  void ResumeSource(int id, const std::string& clipName, float volume, bool loop) override;

  // The bytes of samples held in memory: the loaded clips and the streams' buffers.
  size_t heldBytes() const;
  bool IsStreaming(int id) const;

 private:
  struct Clip {
    std::vector<Uint8> samples;  // in the device's format
  };
  struct Stream;
  struct Voice {
    std::shared_ptr<const Clip> clip;
    std::unique_ptr<Stream> stream;
    size_t position = 0;  // bytes into the clip
    int volume = SDL_MIX_MAXVOLUME;
    int owner = -1;  // the source id; -1 for a one-shot
    bool loop = false;
    bool paused = false;
    bool ended = false;
  };

  SdlAudio() = default;
  static void Callback(void* self, Uint8* out, int bytes);
  void Mix(Uint8* out, int bytes);
  // Adds the voice's next samples to `out`; false once it has ended.
  bool MixVoice(Voice& voice, Uint8* out, size_t bytes);
  std::shared_ptr<const Clip> Load(const std::string& name);
  std::unique_ptr<Stream> OpenStream(const std::string& name);
  void Start(Voice voice);
  // The source's voice, under the device lock; null when it has none.
  Voice* Find(int id);
  const Voice* Find(int id) const;
  void DropEnded();

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::vector<Voice> voices_;  // shared with the device's thread, under its lock
  std::vector<Uint8> scratch_;  // the device's thread's: a stream's converted samples
  std::map<std::string, std::shared_ptr<const Clip>> clips_;
  std::set<std::string> failed_;
  engine::AudioBackend* previous_ = nullptr;
};

}  // namespace platform

#pragma once
// The window build's sound: AudioBackend over SDL_mixer, clips loaded by sound name once.
// A long clip (the music loops) streams from its file instead: decoded whole at the device's
// rate, each loop took over 20 MB. SDL_mixer has one stream, so a second long clip playing at
// the same time is decoded whole. Without a sound device the game plays on silently.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio.h"

namespace platform {

class SdlAudio : public engine::AudioBackend {
 public:
  // Clips from this size of file up stream.
  static constexpr std::uintmax_t kStreamFromBytes = 512 * 1024;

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

 private:
  SdlAudio() = default;
  Mix_Chunk* Chunk(const std::string& name);
  // Starts the clip on the music stream if it is long and the stream is free.
  bool Stream(int id, const std::string& name, float volume, bool loop);
  // The channel a source plays on, or -1 once it lost it to another sound.
  int ChannelOf(int id) const;
  int Start(Mix_Chunk* chunk, float volume, bool loop, int owner);

  struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
  struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
  };
  std::set<std::string> failed_;
  std::unique_ptr<Mix_Music, MusicDeleter> music_;
  int musicOwner_ = 0;  // the source playing on the music stream; 0: none
  std::map<int, int> sourceChannels_;  // source id → channel
  std::map<int, int> channelOwners_;   // channel → source id, or -1 for a one-shot
  engine::AudioBackend* previous_ = nullptr;
};

}  // namespace platform

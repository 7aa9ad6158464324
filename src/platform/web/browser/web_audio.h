#pragma once
// The page's sound: AudioBackend over Web Audio (js/audio.js). Browsers let a page make
// sound only after the player touched it, so until the first tap or key a looping clip
// (music) waits to start and other sounds are not heard.
#include <set>
#include <string>

#include "engine/audio.h"

namespace platform {

class WebAudio : public engine::AudioBackend {
 public:
  // Installs itself as the backend while it lives.
  WebAudio();
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  void PlaySource(int id, const std::string& clipName, float volume, bool loop) override;
  void StopSource(int id) override;
  void SetVolume(int id, float volume) override;
  void PlayOneShot(const std::string& clipName, float volume) override;
  bool IsPlaying(int id) const override;
  void PauseSource(int id) override;
  void ResumeSource(int id, const std::string& clipName, float volume, bool loop) override;

 private:
  // The packaged file of a sound; empty (logged once) when there is none.
  std::string PathOf(const std::string& clipName);

  std::set<std::string> missing_;
  engine::AudioBackend* previous_;
};

}  // namespace platform

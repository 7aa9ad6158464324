#pragma once
// Headless stand-in for the mixer: plays nothing and remembers what was played, in order, so
// tests and tools can list the sounds of a run. Installs itself as the audio backend while it
// lives (and puts back the one before).
//
// "Playing" without real audio: a looping source plays until stopped; any other clip plays
// for its length when SetClipLength gave one (in unscaled game time), else only during the
// frame it was started in.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"

namespace platform {

class AudioRecorder final : public engine::AudioBackend {
 public:
  struct Played {
    std::string clip;
    float volume;
    int source;  // 0 for a one-shot
  };

  AudioRecorder();
  ~AudioRecorder() override;
  AudioRecorder(const AudioRecorder&) = delete;
  AudioRecorder& operator=(const AudioRecorder&) = delete;

  void SetClipLength(const std::string& clip, float seconds);

  // Clip names of every start (source plays and one-shots) in order.
  std::vector<std::string> played() const;
  const std::vector<Played>& plays() const { return plays_; }
  // The volume last sent to a source; -1 for a source never started.
  float volume(int source) const;
  // Forgets the list of plays; what is playing keeps playing.
  void Clear() { plays_.clear(); }

  void PlaySource(int id, const std::string& clipName, float volume, bool loop) override;
  void StopSource(int id) override;
  void SetVolume(int id, float volume) override;
  void PlayOneShot(const std::string& clipName, float volume) override;
  bool IsPlaying(int id) const override;
  void PauseSource(int id) override;
  void ResumeSource(int id, const std::string& clipName, float volume, bool loop) override;

 private:
  struct Voice {
    std::string clip;
    float volume = 0;
    bool loop = false;
    bool stopped = false;
    bool paused = false;
    double startTime = 0;  // shifted forward by pauses, so the remaining length survives them
    double pausedAt = 0;
    long startFrame = 0;
  };
  float LengthOf(const std::string& clip) const;

  std::vector<Played> plays_;
  std::unordered_map<int, Voice> voices_;
  std::unordered_map<std::string, float> lengths_;
  engine::AudioBackend* previous_;
};

}  // namespace platform

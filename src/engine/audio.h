#pragma once
// Sound: AudioSource components play named clips through one AudioBackend. The engine never
// touches a sound file; the backend loads clips by name (the window build mixes them on
// SDL's audio device, headless runs record them), so everything above it runs the same either way.
#include <string>

#include "engine/component.h"
#include "engine/resources.h"

namespace engine {

// A clip as the audio side knows it: its name, and its length when someone knows it.
struct AudioClip {
  std::string name;
  float length = 0;  // seconds; 0 when unknown

  AudioClip() = default;
  AudioClip(std::string clipName, float seconds = 0) : name(std::move(clipName)), length(seconds) {}  // NOLINT
  AudioClip(const SoundRef& sound) : name(sound.name) {}  // NOLINT: a sound field names a clip
};

// Where sound goes. Ids name one AudioSource each; one-shots belong to no id and overlap.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starting an id that is playing restarts it with the new clip.
  virtual void PlaySource(int id, const std::string& clipName, float volume, bool loop) = 0;
  virtual void StopSource(int id) = 0;
  virtual void SetVolume(int id, float volume) = 0;
  virtual void PlayOneShot(const std::string& clipName, float volume) = 0;
  virtual bool IsPlaying(int id) const = 0;
  // A backend that can hold a position overrides these; by default a pause stops and a
  // resume starts the clip again.
  virtual void PauseSource(int id) { StopSource(id); }
  virtual void ResumeSource(int id, const std::string& clipName, float volume, bool loop) {
    PlaySource(id, clipName, volume, loop);
  }

  // The backend in use: silent until a platform sets one. Returns the one set before
  // (null for the silent one). The caller keeps ownership.
  static AudioBackend* Set(AudioBackend* backend);
  static AudioBackend& Get();
};

// Plays one clip at a time (music, an intro jingle) and any number of one-shots over it.
// Field changes (volume, mute) reach the backend by the end of the frame they were made in.
// Disabling or removing the source stops its sound.
class AudioSource : public Component {
 public:
  SoundRef clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool mute = false;        // keeps playing, silently
  bool playOnAwake = false;  // start clip whenever the source becomes enabled

  AudioSource();

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Plays over whatever the source plays, at volume × volumeScale; muted sources stay silent.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

  int sourceId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  float EffectiveVolume() const;
  bool CanPlay(const char* what) const;

  int id_;
  bool playing_ = false;  // started and not stopped (the clip may still have ended)
  bool paused_ = false;
  float sentVolume_ = -1;
};

// Registers AudioSource for templates; safe to call more than once.
void RegisterAudio();

}  // namespace engine

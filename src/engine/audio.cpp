/*
 * Turns play, pause and stop requests on an AudioSource into calls on the world's current backend,
 * or on a silent one while none is set. The backend knows a source only by the id taken at
 * construction. playing_ and paused_ record what was asked for, while the backend is asked whether
 * sound is still coming out. Volume travels with each start and resume, and LateUpdate sends later
 * changes.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {
namespace {
class SilentBackend final : public AudioBackend {
 public:
  void PlaySource(int, const std::string&, float, bool) override {}
  void StopSource(int) override {}
  void SetVolume(int, float) override {}
  void PlayOneShot(const std::string&, float) override {}
  bool IsPlaying(int) const override { return false; }
};

PerWorld<AudioBackend*> g_backend{nullptr};
PerWorld<int> g_nextSourceId{1};
}  // namespace

AudioBackend* AudioBackend::Set(AudioBackend* backend) {
  AudioBackend* previous = g_backend();
  // Null is accepted and brings the silent backend back, so passing the returned pointer to a
  // second Set restores the earlier state.
  g_backend() = backend;
  return previous;
}

AudioBackend& AudioBackend::Get() {
  static SilentBackend silent;
  return g_backend() ? *g_backend() : silent;
}

AudioSource::AudioSource() : id_(g_nextSourceId()++) {}

// Mute wins over volume; a volume of 1.5 is sent as 1.
float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on ") + name() + ": " + what + " ignored, the source is disabled");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  // Playing without a clip also ends the sound that was already running.
  if (!clip) {
    Stop();
    return;
  }
  playing_ = true;
  paused_ = false;
  sentVolume_ = EffectiveVolume();
  AudioBackend::Get().PlaySource(id_, clip.name, sentVolume_, loop);
}

void AudioSource::Stop() {
  // OnDisable calls this for idle sources too, and the backend then hears nothing. There is no
  // CanPlay check, since a source being disabled must still be able to stop.
  if (!playing_) return;
  playing_ = false;
  paused_ = false;
  AudioBackend::Get().StopSource(id_);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  AudioBackend::Get().PauseSource(id_);
}

void AudioSource::UnPause() {
  // paused_ is tested first, so a source that was not paused returns without a warning.
  if (!paused_ || !CanPlay("UnPause")) return;
  paused_ = false;
  // LateUpdate skips paused sources, so a volume change made during the pause goes out here.
  sentVolume_ = EffectiveVolume();
  AudioBackend::Get().ResumeSource(id_, clip.name, sentVolume_, loop);
}

// playing_ stays true after a clip runs out, so the backend has the last word.
bool AudioSource::isPlaying() const { return playing_ && !paused_ && AudioBackend::Get().IsPlaying(id_); }

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (oneShot.name.empty() || !CanPlay("PlayOneShot") || mute) return;
  // Only the product is clamped: volume 0.5 at scale 3 gives 1.5 and is sent as 1.
  AudioBackend::Get().PlayOneShot(oneShot.name, std::clamp(volume * volumeScale, 0.0f, 1.0f));
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  if (!playing_ || paused_) return;
  float v = EffectiveVolume();
  if (v == sentVolume_) return;
  sentVolume_ = v;
  AudioBackend::Get().SetVolume(id_, v);
}

void RegisterAudio() {
  ComponentType::Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine

/*
 * Keeps a list of starts and, per source id, the latest voice. Nothing ticks: stop, pause and
 * volume calls edit the voice, and IsPlaying works out the answer from the clock when asked.
 * One-shots enter the list but get no voice.
 */
#include "platform/headless/audio_recorder.h"

#include "engine/time.h"

namespace platform {

using engine::Time;

// Set hands back the backend it replaces, which has to outlive this recorder to be reinstated.
AudioRecorder::AudioRecorder() : previous_(engine::AudioBackend::Set(this)) {}

AudioRecorder::~AudioRecorder() {
  // If another backend was installed later, putting the old one back would throw that one out.
  if (&engine::AudioBackend::Get() == this) engine::AudioBackend::Set(previous_);
}

void AudioRecorder::SetClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }

float AudioRecorder::LengthOf(const std::string& clip) const {
  auto it = lengths_.find(clip);
  return it == lengths_.end() ? 0.0f : it->second;
}

std::vector<std::string> AudioRecorder::played() const {
  std::vector<std::string> names;
  names.reserve(plays_.size());
  for (const auto& p : plays_) names.push_back(p.clip);
  return names;
}

float AudioRecorder::volume(int source) const {
  auto it = voices_.find(source);
  return it == voices_.end() ? -1.0f : it->second.volume;
}

void AudioRecorder::PlaySource(int id, const std::string& clipName, float v, bool loop) {
  plays_.push_back({clipName, v, id});
  Voice& voice = voices_[id];
  // Replaces the whole voice, so stopped and paused flags from an earlier play do not linger.
  voice = Voice{clipName, v, loop, false, false, Time::unscaledTime(), 0, Time::frameCount()};
}

void AudioRecorder::StopSource(int id) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.stopped = true;
}

void AudioRecorder::SetVolume(int id, float v) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = v;
}

void AudioRecorder::PlayOneShot(const std::string& clipName, float v) { plays_.push_back({clipName, v, 0}); }

bool AudioRecorder::IsPlaying(int id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return false;
  const Voice& voice = it->second;
  if (voice.stopped || voice.paused) return false;
  if (voice.loop) return true;
  float length = LengthOf(voice.clip);
  // A 2-second clip started at 10 is playing at 11.9 and over at 12.
  if (length > 0) return Time::unscaledTime() - voice.startTime < length;
  return Time::frameCount() == voice.startFrame;
}

void AudioRecorder::PauseSource(int id) {
  auto it = voices_.find(id);
  // A second pause must not move pausedAt, or the time between the two calls would count as
  // played.
  if (it == voices_.end() || it->second.stopped || it->second.paused) return;
  it->second.paused = true;
  it->second.pausedAt = Time::unscaledTime();
}

void AudioRecorder::ResumeSource(int id, const std::string& clipName, float v, bool loop) {
  auto it = voices_.find(id);
  // With nothing paused to continue, the clip starts over and is listed as a new play; a real
  // resume adds no entry.
  if (it == voices_.end() || it->second.stopped || !it->second.paused) {
    PlaySource(id, clipName, v, loop);
    return;
  }
  Voice& voice = it->second;
  voice.paused = false;
  voice.volume = v;
  // Started at 10, paused at 11 and resumed at 15, the start becomes 14: one second played.
  voice.startTime += Time::unscaledTime() - voice.pausedAt;
  voice.startFrame = Time::frameCount();
}

}  // namespace platform

/*
 * Passes the runtime's sound calls on to the page by source id. A play first turns the clip name
 * into a file path, and an empty path means nothing is started. Volumes are clamped to 0..1 on the
 * way out.
 */
#include "platform/web/browser/web_audio.h"

#include "engine/log.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "platform/web/browser/page_imports.h"

namespace platform {

WebAudio::WebAudio() : previous_(engine::AudioBackend::Set(this)) {}

// Puts back the backend found at construction, so overlapping instances must be destroyed in
// reverse order.
WebAudio::~WebAudio() { engine::AudioBackend::Set(previous_); }

std::string WebAudio::PathOf(const std::string& clipName) {
  std::string path = engine::Resources::SoundPath(clipName);
  // insert reports true only for a name not seen yet, which limits the warning to one per clip.
  if (path.empty() && missing_.insert(clipName).second)
    engine::Log::Warning("sound '" + clipName + "': not found; not played");
  return path;
}

void WebAudio::PlaySource(int id, const std::string& clipName, float volume, bool loop) {
  std::string path = PathOf(clipName);
  if (path.empty()) {
    // A source asked for a missing clip is stopped rather than left playing its former sound.
    chipfall_audio_stop(id);
    return;
  }
  chipfall_audio_play(id, path.c_str(), engine::Clamp01(volume), loop ? 1 : 0);
}

void WebAudio::StopSource(int id) { chipfall_audio_stop(id); }

void WebAudio::SetVolume(int id, float volume) { chipfall_audio_volume(id, engine::Clamp01(volume)); }

void WebAudio::PlayOneShot(const std::string& clipName, float volume) {
  std::string path = PathOf(clipName);
  if (!path.empty()) chipfall_audio_play(0, path.c_str(), engine::Clamp01(volume), 0);
}

bool WebAudio::IsPlaying(int id) const { return chipfall_audio_playing(id) != 0; }

void WebAudio::PauseSource(int id) { chipfall_audio_pause(id); }

void WebAudio::ResumeSource(int id, const std::string& clipName, float volume, bool loop) {
  if (chipfall_audio_resume(id)) {
    SetVolume(id, volume);
    return;
  }
  PlaySource(id, clipName, volume, loop);
}

}  // namespace platform

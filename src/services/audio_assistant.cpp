#include "services/audio_assistant.h"
#include "engine/world.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/store.h"
#include "engine/time.h"
#include "engine/ui_selectable.h"

using engine::AudioSource;
using engine::KeyValueStore;
using engine::NextFrame;
using engine::Routine;
using engine::SoundRef;
using engine::Time;

void AudioAssistant::Awake() {
  main() = this;
  std::vector<AudioSource*> sources = object().GetAll<AudioSource>();
  // An object authored without its two sources still gets a working (if silent) service.
  while (sources.size() < 2) sources.push_back(&object().Add<AudioSource>());
  music = sources[0];
  sfx = sources[1];
  mixBuffer().clear();
  const KeyValueStore& store = KeyValueStore::Current();
  muteSound = store.GetInt(kMuteSoundKey, 0) == 1;
  muteMusic = store.GetInt(kMuteMusicKey, 0) == 1;
  // Every button the player clicks makes its sound, those made later (a house ad's) too.
  engine::Button::onAnyPress().Add(*this, [] { Shot("UIButton"); });
}

// Started on every enable rather than once: deactivating the object ends its routines, and
// a window that never closes would silence each effect after its first play.
void AudioAssistant::OnEnable() { StartRoutine(MixBufferClear()); }

void AudioAssistant::OnDestroy() {
  if (main() == this) main() = nullptr;
  mixBuffer().clear();
}

Routine AudioAssistant::MixBufferClear() {
  float time = 0;
  for (;;) {
    if (time >= mixBufferClearDelay()) {
      mixBuffer().clear();
      time = 0;
    }
    time += Time::unscaledDeltaTime();
    co_await NextFrame{};
  }
}

const AudioAssistant::Sound* AudioAssistant::GetSoundByName(std::string_view name) const {
  for (const Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void AudioAssistant::Shot(std::string_view clip) {
  AudioAssistant* self = main();
  if (!self || self->muteSound) return;
  const Sound* group = self->GetSoundByName(clip);
  if (!group) return;
  if (std::ranges::find(mixBuffer(), clip) != mixBuffer().end()) return;
  mixBuffer().emplace_back(clip);
  if (onShot()) onShot()(clip);
  if (group->clips.empty()) return;
  // The variation heard comes from a generator of its own: which sounds play (muted or
  // not, merged in the window or not) must never change the board's random draws.
  static engine::PerWorld<uint64_t> variation{0x9e3779b97f4a7c15u};
  variation() ^= variation() << 13;
  variation() ^= variation() >> 7;
  variation() ^= variation() << 17;
  const SoundRef& picked = group->clips[static_cast<size_t>(variation() % group->clips.size())];
  if (AudioSource* out = self->sfx.get()) out->PlayOneShot(picked);
}

void AudioAssistant::PlayMusic(const std::string& trackName) {
  if (!trackName.empty()) currentTrack = trackName;
  SoundRef clip;
  if (!trackName.empty())
    for (const MusicTrack& t : tracks)
      if (t.name == trackName) clip = t.track;  // the last one of that name wins
  StartRoutine(CrossFade(std::move(clip)));
}

Routine AudioAssistant::CrossFade(SoundRef to) {
  if (music && music->clip) {
    for (float d = kFadeTime; d > 0; d -= Time::unscaledDeltaTime()) {
      if (!music) co_return;
      music->volume = d * musicVolume;
      co_await NextFrame{};
    }
  }
  AudioSource* source = music.get();
  if (!source) co_return;
  // A source keeps playing its old clip when only the field changes.
  if (source->clip != to) source->Stop();
  source->clip = std::move(to);
  if (!source->clip || muteMusic) {
    source->Stop();
    co_return;
  }
  if (!source->isPlaying()) {
    source->volume = 0;  // so the start is not heard at the faded-out level
    source->Play();
  }
  for (float e = 0; e < kFadeTime; e += Time::unscaledDeltaTime()) {
    if (!music) co_return;
    music->volume = e * musicVolume;
    co_await NextFrame{};
  }
  if (music) music->volume = musicVolume;
}

void AudioAssistant::MuteButton(int setType) {
  if (setType != 0)
    muteMusic = !muteMusic;
  else
    muteSound = !muteSound;
  KeyValueStore& store = KeyValueStore::Current();
  store.SetInt(kMuteSoundKey, muteSound ? 1 : 0);
  store.SetInt(kMuteMusicKey, muteMusic ? 1 : 0);
  store.Save();
  PlayMusic(muteMusic ? std::string() : currentTrack);
}

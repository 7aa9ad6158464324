#include "platform/sdl/sdl_audio.h"

#include <cmath>
#include <filesystem>

#include "engine/log.h"
#include "engine/math.h"

namespace platform {
namespace {

constexpr int kMaxChannels = 128;

int MixVolume(float volume) { return static_cast<int>(std::lround(engine::Clamp01(volume) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::Log::Warning(std::string("audio: no sound device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(32);
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->previous_ = engine::AudioBackend::Set(audio.get());
  return audio;
}

SdlAudio::~SdlAudio() {
  engine::AudioBackend::Set(previous_);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  music_.reset();
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& name) {
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second.get();
  if (failed_.count(name)) return nullptr;
  std::string path = engine::Resources::SoundPath(name);
  Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
  if (!chunk) {
    failed_.insert(name);
    engine::Log::Warning(path.empty() ? "sound '" + name + "': not found; not played"
                                   : "sound '" + name + "': cannot load " + path + ": " + Mix_GetError());
    return nullptr;
  }
  return chunks_.emplace(name, chunk).first->second.get();
}

bool SdlAudio::Stream(int id, const std::string& name, float volume, bool loop) {
  if (musicOwner_ != 0 && !Mix_PlayingMusic()) {  // a clip played once has ended
    music_.reset();
    musicOwner_ = 0;
  }
  if (musicOwner_ != 0) return false;
  const std::string path = engine::Resources::SoundPath(name);
  std::error_code error;
  if (path.empty() || std::filesystem::file_size(path, error) < kStreamFromBytes || error) return false;
  music_.reset(Mix_LoadMUS(path.c_str()));
  // One that cannot stream is tried as a whole clip, which logs why it failed.
  if (!music_) return false;
  Mix_VolumeMusic(MixVolume(volume));
  if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) {
    music_.reset();
    return false;
  }
  musicOwner_ = id;
  return true;
}

int SdlAudio::ChannelOf(int id) const {
  auto it = sourceChannels_.find(id);
  if (it == sourceChannels_.end()) return -1;
  auto owner = channelOwners_.find(it->second);
  return owner != channelOwners_.end() && owner->second == id ? it->second : -1;
}

int SdlAudio::Start(Mix_Chunk* chunk, float volume, bool loop, int owner) {
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  int allocated = Mix_AllocateChannels(-1);
  if (channel < 0 && allocated < kMaxChannels) {
    // Every channel busy: a burst of effects; make room rather than drop one.
    Mix_AllocateChannels(std::min(allocated * 2, kMaxChannels));
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0) return -1;
  Mix_Volume(channel, MixVolume(volume));
  channelOwners_[channel] = owner;
  return channel;
}

void SdlAudio::PlaySource(int id, const std::string& clipName, float volume, bool loop) {
  StopSource(id);
  if (Stream(id, clipName, volume, loop)) return;
  Mix_Chunk* chunk = Chunk(clipName);
  if (!chunk) return;
  int channel = Start(chunk, volume, loop, id);
  if (channel >= 0) sourceChannels_[id] = channel;
}

void SdlAudio::StopSource(int id) {
  if (id == musicOwner_) {
    Mix_HaltMusic();
    music_.reset();
    musicOwner_ = 0;
  }
  int channel = ChannelOf(id);
  if (channel >= 0) {
    Mix_HaltChannel(channel);
    channelOwners_.erase(channel);
  }
  sourceChannels_.erase(id);
}

void SdlAudio::SetVolume(int id, float volume) {
  if (id == musicOwner_) Mix_VolumeMusic(MixVolume(volume));
  int channel = ChannelOf(id);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::PlayOneShot(const std::string& clipName, float volume) {
  if (Mix_Chunk* chunk = Chunk(clipName)) Start(chunk, volume, false, -1);
}

bool SdlAudio::IsPlaying(int id) const {
  if (id == musicOwner_) return Mix_PlayingMusic() && !Mix_PausedMusic();
  int channel = ChannelOf(id);
  return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

void SdlAudio::PauseSource(int id) {
  if (id == musicOwner_) Mix_PauseMusic();
  int channel = ChannelOf(id);
  if (channel >= 0) Mix_Pause(channel);
}

void SdlAudio::ResumeSource(int id, const std::string& clipName, float volume, bool loop) {
  if (id == musicOwner_ && Mix_PlayingMusic() && Mix_PausedMusic()) {
    Mix_VolumeMusic(MixVolume(volume));
    Mix_ResumeMusic();
    return;
  }
  int channel = ChannelOf(id);
  if (channel >= 0 && Mix_Playing(channel) && Mix_Paused(channel)) {
    Mix_Volume(channel, MixVolume(volume));
    Mix_Resume(channel);
    return;
  }
  PlaySource(id, clipName, volume, loop);
}

}  // namespace platform
